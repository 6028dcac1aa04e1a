#pragma once

#include <QImage>

namespace assetgen {

// The picture a balloon shows for a moment as it bursts: a white flash with a
// jagged star and shreds of skin flying out, in neutral colours so that it
// reads the same on every kind. 64 x 64 on the black of the well.
QImage burstPicture();

}  // namespace assetgen

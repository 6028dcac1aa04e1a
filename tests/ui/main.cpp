// GoogleTest with a QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "Fonts.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zuneko::ui::installFontSubstitutes();
    zuneko::ui::useJapaneseUiFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

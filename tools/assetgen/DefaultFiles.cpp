/*
 * Builds the bytes of the game's default settings file and of its three ranking files, as fields
 * each ended by a period, in lines ended by CR LF. defaultSettings returns two fixed lines.
 * defaultRanking picks one of three ten-row tables by level and writes it column by column.
 */
#include "DefaultFiles.h"

#include <array>
#include <stdexcept>

namespace assetgen {
namespace {

// Both files end every line with CR LF, whatever platform runs the tool.
const char* const kCrLf = "\r\n";

// One ranking entry; defaultRanking writes the three fields in three separate blocks rather than
// side by side.
struct Row {
    const char* name;
    int score;
    int erased;
};

using Table = std::array<Row, 10>;

// Every score is a possible sum of squares of the bursts behind it.
const Table kAdvanced = {{{"Tama", 30, 8},
                          {"Mike", 25, 7},
                          {"Kuro", 18, 6},
                          {"Shiro", 13, 5},
                          {"Tora", 10, 4},
                          {"Hachi", 8, 4},
                          {"Momo", 5, 3},
                          {"Sora", 4, 2},
                          {"Kiki", 2, 2},
                          {"Nyan", 1, 1}}};
const Table kIntermediate = {{{"Tama", 40, 10},
                              {"Mike", 33, 9},
                              {"Kuro", 26, 8},
                              {"Shiro", 21, 7},
                              {"Tora", 14, 6},
                              {"Hachi", 11, 5},
                              {"Momo", 8, 4},
                              {"Sora", 5, 3},
                              {"Kiki", 3, 3},
                              {"Nyan", 1, 1}}};
const Table kBeginner = {{{"Tama", 50, 12},
                          {"Mike", 41, 11},
                          {"Kuro", 32, 10},
                          {"Shiro", 25, 9},
                          {"Tora", 18, 8},
                          {"Hachi", 13, 7},
                          {"Momo", 9, 5},
                          {"Sora", 6, 4},
                          {"Kiki", 3, 3},
                          {"Nyan", 1, 1}}};

}  // namespace

QByteArray defaultSettings() {
    QByteArray out;
    out.append("videvev.tako.toma.zuneko.[1].[t].[set].").append(kCrLf);
    out.append("saru.[s].3.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.").append(kCrLf);
    return out;
}

QByteArray defaultRanking(int level) {
    // Any level other than 1, 2 or 3 leaves the table null and throws below, so the caller gets an
    // exception rather than an empty ranking.
    const Table* table = level == 1 ? &kAdvanced : level == 2 ? &kIntermediate : level == 3 ? &kBeginner : nullptr;
    if (!table) throw std::invalid_argument("defaultRanking: no such level");
    // Layout: "[s]." and all ten names on one line, then ten lines of one score and a period, then
    // ten lines of the erased counts. For level 3 the file begins "[s].Tama.Mike.Kuro." and ends
    // "...Nyan.", then "50.", and its last line is "1.".
    QByteArray out("[s].");
    for (const Row& r : *table) out.append(r.name).append('.');
    out.append(kCrLf);
    for (const Row& r : *table) out.append(QByteArray::number(r.score)).append('.').append(kCrLf);
    for (const Row& r : *table) out.append(QByteArray::number(r.erased)).append('.').append(kCrLf);
    return out;
}

}  // namespace assetgen

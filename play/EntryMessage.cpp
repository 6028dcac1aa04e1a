#include "EntryMessage.h"

namespace zuneko::play {

namespace {

const char* const kNotSaved = "ランキングを保存できませんでした";
const char* const kNotRead = "ランキングを読めないので記録できません";
const char* const kHeldByAnother = "ほかの zuneko が書き込み中です";
const char* const kMarkerNotFirst = "先頭が「[s].」ではありません";
const char* const kNotPlainFile = "普通のファイルではありません";

// "message（/full/path/zuneko1.ini: reason）"
std::string withReason(const char* message, const storage::NameEntryResult& result, const std::string& why) {
    return std::string(message) + "（" + result.file.string() + ": " + why + "）";
}

}  // namespace

std::string entryMessage(const storage::NameEntryResult& result) {
    using storage::EntryProblem;
    switch (result.problem) {
    case EntryProblem::None: return {};
    case EntryProblem::EmptyName: return "名前を入れてください";
    case EntryProblem::BlankName: return "空白だけの名前は記録できません。名前を入れてください";
    case EntryProblem::DotInName: return "名前に「.」は使えません";
    case EntryProblem::UncodableChar: return "名前の「" + result.badChar + "」は記録できません";
    case EntryProblem::NotText: return "名前に記録できない文字があります";
    case EntryProblem::NoPlaceAnyMore: return "この得点ではもう順位に入れません";
    case EntryProblem::TableUnreadable: return withReason(kNotRead, result, result.why);
    case EntryProblem::NoMarkerAtStart: return withReason(kNotRead, result, kMarkerNotFirst);
    case EntryProblem::HeldByAnother: return withReason(kNotSaved, result, kHeldByAnother);
    case EntryProblem::LockNotPlainFile: return withReason(kNotSaved, result, kNotPlainFile);
    case EntryProblem::LockFailed:
    case EntryProblem::WriteFailed: return withReason(kNotSaved, result, result.why);
    }
    return {};
}

}  // namespace zuneko::play

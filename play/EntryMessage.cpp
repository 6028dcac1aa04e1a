/*
 * Builds the message shown when a name entry recorded nothing: each entry problem picks a source
 * text and passes it through the translator when one is given. Problems reading or saving the
 * table wrap that text in the translated kWithReason pattern, together with the file's full path
 * and a reason, using the local placeholder filler.
 */
#include "EntryMessage.h"

#include <iterator>

namespace zuneko::play {

namespace {

const char* const kNotSaved = "ランキングを保存できませんでした";
const char* const kNotRead = "ランキングを読めないので記録できません";
const char* const kHeldByAnother = "ほかの zuneko が書き込み中です";
const char* const kMarkerNotFirst = "先頭が「[s].」ではありません";
const char* const kNotPlainFile = "普通のファイルではありません";
const char* const kEmptyName = "名前を入れてください";
const char* const kBlankName = "空白だけの名前は記録できません。名前を入れてください";
const char* const kDotInName = "名前に「.」は使えません";
const char* const kUncodableChar = "名前の「%1」は記録できません";
const char* const kNotText = "名前に記録できない文字があります";
const char* const kNoPlaceAnyMore = "この得点ではもう順位に入れません";
// "message（/full/path/zuneko1.ini: reason）"
const char* const kWithReason = "%1（%2: %3）";

// `pattern` with each %1 ... %9 replaced by its argument; the arguments'
// own text (a path may hold "%2") is not looked into.
std::string filled(const std::string& pattern, std::initializer_list<std::string> args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The argument index that the next character names ('1' gives 0). A character that is not
        // a digit from 1 up wraps to a huge value, and the last character gets args.size(), so
        // neither is ever taken as a placeholder: with three arguments, "%4" and "%%" are copied
        // as they stand.
        const std::size_t n = i + 1 < pattern.size() ? static_cast<std::size_t>(pattern[i + 1] - '1') : args.size();
        if (pattern[i] == '%' && n < args.size()) {
            // An argument's text is appended whole and never scanned, then its digit is skipped:
            // "%2: %3" with {"a","b","c"} gives "b: c".
            out += *(args.begin() + n);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

// Lists every source text that entryMessage may hand to the translator, kWithReason included, so
// the window can translate each one.
const char* const kEntryMessageTexts[] = {kNotSaved,      kNotRead,   kHeldByAnother,  kMarkerNotFirst,
                                          kNotPlainFile,  kEmptyName, kBlankName,      kDotInName,
                                          kUncodableChar, kNotText,   kNoPlaceAnyMore, kWithReason};
const int kEntryMessageTextCount = static_cast<int>(std::size(kEntryMessageTexts));

std::string entryMessage(const storage::NameEntryResult& result, const TextTranslator& translate) {
    using storage::EntryProblem;
    const auto text = [&translate](const char* source) { return translate ? translate(source) : std::string(source); };
    const auto withReason = [&](const char* message, const std::string& why) {
        return filled(text(kWithReason), {text(message), result.file.string(), why});
    };
    switch (result.problem) {
    case EntryProblem::None: return {};
    case EntryProblem::EmptyName: return text(kEmptyName);
    case EntryProblem::BlankName: return text(kBlankName);
    case EntryProblem::DotInName: return text(kDotInName);
    // The character is filled in after translation, so a translation of this text must keep %1.
    case EntryProblem::UncodableChar: return filled(text(kUncodableChar), {result.badChar});
    case EntryProblem::NotText: return text(kNotText);
    case EntryProblem::NoPlaceAnyMore: return text(kNoPlaceAnyMore);
    case EntryProblem::TableUnreadable: return withReason(kNotRead, result.why);
    case EntryProblem::NoMarkerAtStart: return withReason(kNotRead, text(kMarkerNotFirst));
    case EntryProblem::HeldByAnother: return withReason(kNotSaved, text(kHeldByAnother));
    case EntryProblem::LockNotPlainFile: return withReason(kNotSaved, text(kNotPlainFile));
    case EntryProblem::LockFailed:
    case EntryProblem::WriteFailed: return withReason(kNotSaved, result.why);
    }
    return {};
}

}  // namespace zuneko::play

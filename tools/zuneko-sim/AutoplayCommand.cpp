/*
 * Parses and checks the four autoplay arguments, then plays the games headless in batches of up to
 * kBatch. Within a batch, worker threads pull game numbers from one atomic counter. Each result
 * goes into a per-batch vector at its game's index, so printing in index order after the batch
 * gives the same lines whatever the number of jobs. Every score is kept for the closing line: the
 * sorted scores give the median and best, and a 128-bit running sum gives the mean to hundredths.
 */
#include "AutoplayCommand.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <thread>

#include "AutoGame.h"

namespace zuneko::sim {

namespace {

// Caps GAMES, which also bounds the scores vector reserved up front and the count of terms in the
// sum.
constexpr std::int64_t kMostGames = 1000000;
// Bounds how many results are held before they are printed, and how long output waits for a batch.
constexpr std::int64_t kBatch = 256;
constexpr int kMostJobs = 64;

// ZUNEKO_AUTOPLAY_JOBS=N plays N games at a time (1..64); one when unset or
// not such a number.
int autoplayJobs() {
    // An unset variable, an empty value, trailing text such as "4x", a leading '+' (which
    // from_chars rejects), zero and anything over kMostJobs all give 1; for example "8" gives 8
    // and "65" gives 1.
    const char* text = std::getenv("ZUNEKO_AUTOPLAY_JOBS");
    if (text == nullptr) return 1;
    int jobs = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, jobs);
    return ec == std::errc{} && ptr == end && jobs >= 1 && jobs <= kMostJobs ? jobs : 1;
}

// The whole word must parse: "12x" fails on ptr != end, an empty word fails with invalid_argument,
// and a number beyond int64 fails with result_out_of_range. On a range failure `value` may already
// hold the parsed number.
bool whole(const std::string& word, std::int64_t lo, std::int64_t hi, std::int64_t& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc{} && ptr == end && value >= lo && value <= hi;
}

// Half-points shown as ".5", whole numbers as they are.
std::string halves(std::int64_t twice) { return std::to_string(twice / 2) + (twice % 2 != 0 ? ".5" : ""); }

}  // namespace

// The arguments are checked in order and the first bad one sets `error`, so no game is played and
// nothing is written to `out` unless all four pass.
bool runAutoplay(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    std::int64_t games = 0, level = 0, seed = 0;
    if (args.size() != 4) {
        error = "autoplay takes 4 arguments (GAMES LEVEL SEED computer|plain), got " + std::to_string(args.size());
        return false;
    }
    if (!whole(args[0], 1, kMostGames, games)) {
        error = "autoplay games must be 1.." + std::to_string(kMostGames) + ": " + args[0];
        return false;
    }
    if (!whole(args[1], 1, 3, level)) {
        error = "autoplay level must be 1..3: " + args[1];
        return false;
    }
    // The seed range fits in int64, so the narrowing cast to uint32 below keeps the value
    // unchanged.
    if (!whole(args[2], 0, UINT32_MAX, seed)) {
        error = "autoplay seed must be 0.." + std::to_string(UINT32_MAX) + ": " + args[2];
        return false;
    }
    if (args[3] != "computer" && args[3] != "plain") {
        error = "autoplay player must be computer or plain: " + args[3];
        return false;
    }
    const AutoPlayer player = args[3] == "computer" ? AutoPlayer::computer : AutoPlayer::plain;

    std::vector<std::int64_t> scores;
    scores.reserve(static_cast<std::size_t>(games));
    __int128 sum = 0;  // no score sum can overflow it
    const int jobs = autoplayJobs();
    // The games of a batch are shared among the jobs; each game is on its
    // own, so the lines come out the same whatever the number of jobs.
    for (std::int64_t first = 1; first <= games; first += kBatch) {
        // For example, with 600 games the batches are 1..256, 257..512 and 513..600.
        const std::int64_t last = std::min(games, first + kBatch - 1);
        std::vector<AutoGameResult> results(static_cast<std::size_t>(last - first + 1));
        // Each post-increment hands out a distinct game number, so no game is played twice. A
        // thread stops once it draws a number past `last`.
        std::atomic<std::int64_t> next{first};
        const auto work = [&] {
            for (std::int64_t i = next++; i <= last; i = next++) {
                // Each slot is written by exactly one thread, so no lock is needed. The seed
                // depends only on SEED and the game number, which makes game i's result
                // independent of which thread plays it.
                results[static_cast<std::size_t>(i - first)] =
                    playAutoGame(static_cast<int>(level), autoGameSeed(static_cast<std::uint32_t>(seed), i), player);
            }
        };
        std::vector<std::thread> helpers;
        // The calling thread also works, so at most one helper per game beyond the first is
        // started. For example, a 3-game batch with 8 jobs starts 2 helpers.
        for (int j = 1; j < jobs && j <= last - first; ++j) helpers.emplace_back(work);
        work();
        // All helpers must be joined before `results` is read; the join also makes their writes
        // visible to this thread.
        for (std::thread& helper : helpers) helper.join();
        for (std::int64_t i = first; i <= last; ++i) {
            const AutoGameResult& r = results[static_cast<std::size_t>(i - first)];
            out << "game " << i << " score=" << r.score << " bursts=" << r.bursts << " pairs=" << r.pairs
                << " chain=" << r.chain << " depth=" << r.chainDepth << (r.stopped ? " stopped" : "") << '\n';
            scores.push_back(r.score);
            sum += r.score;
        }
    }
    // GAMES is at least 1, so `scores` is never empty and both scores[n / 2] and back() are valid.
    std::sort(scores.begin(), scores.end());
    const std::size_t n = scores.size();
    // Twice the median keeps a half exactly: 3,4,6,8 gives 10, printed "5"; 3,4,7,8 gives 11,
    // printed "5.5".
    const std::int64_t twiceMedian = n % 2 != 0 ? 2 * scores[n / 2] : scores[n / 2 - 1] + scores[n / 2];
    // The mean to two decimals, rounded half up.
    const auto hundredths = static_cast<std::int64_t>((sum * 200 / games + 1) / 2);
    // setw applies only to the next insertion and pads 5 hundredths to "05", so 305 prints "3.05".
    // The fill is then set back to a blank.
    out << "autoplay games=" << games << " mean=" << hundredths / 100 << '.' << std::setw(2) << std::setfill('0')
        << hundredths % 100 << std::setfill(' ') << " median=" << halves(twiceMedian) << " best=" << scores.back()
        << '\n';
    return true;
}

}  // namespace zuneko::sim

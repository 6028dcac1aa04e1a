#include "GameMenu.h"

#include "Settings.h"

#include <array>
#include <utility>

namespace zuneko::play {

namespace {

constexpr std::array<std::pair<MenuItem, const char*>, 11> kNames{{
    {MenuItem::start, "start"},
    {MenuItem::stope, "stope"},
    {MenuItem::rank, "rank"},
    {MenuItem::zyou, "zyou"},
    {MenuItem::tyuu, "tyuu"},
    {MenuItem::syok, "syok"},
    {MenuItem::tsume, "tsume"},
    {MenuItem::fuuse, "fuuse"},
    {MenuItem::ani, "ani"},
    {MenuItem::mokozi, "mokozi"},
    {MenuItem::tuite, "tuite"},
}};

}  // namespace

bool kirokuFrom(const GameState& state, std::int32_t height, std::int32_t left, std::int32_t top) {
    storage::SettingsValues v;
    v.level = levelCode(state);
    v.tsume = state.tsume;
    v.fuuse = state.fuuse;
    v.animInterval = state.animInterval;
    v.height = height;
    v.left = left;
    v.top = top;
    return storage::kiroku(v);
}

const char* menuItemName(MenuItem item) {
    for (const auto& [each, name] : kNames)
        if (each == item) return name;
    return "";
}

std::optional<MenuItem> menuItemNamed(std::string_view name) {
    for (const auto& [each, itemName] : kNames)
        if (name == itemName) return each;
    return std::nullopt;
}

GameMenu::GameMenu(Game& game, PlayControl& control, MenuWindow& window)
    : game_(game), control_(control), window_(window) {}

bool GameMenu::isEnabled(MenuItem item) const {
    const MenuLook look = control_.menu();
    switch (item) {
    case MenuItem::start: return look.startEnabled;
    case MenuItem::stope: return look.stopeEnabled;
    case MenuItem::zyou:
    case MenuItem::tyuu:
    case MenuItem::syok: return look.levelsEnabled;
    case MenuItem::ani: return aniEnabled(game_.state());
    case MenuItem::rank:
    case MenuItem::tsume:
    case MenuItem::fuuse:
    case MenuItem::mokozi:
    case MenuItem::tuite: return true;
    }
    return false;
}

bool GameMenu::click(MenuItem item) {
    if (!isEnabled(item)) return false;
    switch (item) {
    case MenuItem::start: start(); break;
    case MenuItem::stope: stope(); break;
    case MenuItem::rank: rank(); break;
    case MenuItem::zyou: level(kLevelAdvanced); break;
    case MenuItem::tyuu: level(kLevelIntermediate); break;
    case MenuItem::syok: level(kLevelBeginner); break;
    case MenuItem::tsume: tsume(); break;
    case MenuItem::fuuse: fuuse(); break;
    case MenuItem::ani: ani(); break;
    case MenuItem::mokozi: mokozi(); break;
    case MenuItem::tuite: tuite(); break;
    }
    return true;
}

void GameMenu::interlude() {
    control_.interlude();
    window_.followState();
}

// The settings are written first, with the marks as they stand before the
// game begins or ends.
void GameMenu::start() {
    window_.writeSettings();
    const Play before = control_.play();
    if (before == Play::Idle) {
        window_.prepareGameStart();
        // A practice game is one whose floor is on as it begins; a change of
        // the option during the game holds from the next game on.
        game_.state().practiceFloor = window_.practiceFloor();
    }
    control_.start();
    if (before == Play::Paused) window_.gameCleared();
    window_.followState();
}

void GameMenu::stope() {
    control_.stope();
    window_.followState();
}

// The table is read with the level's digit alone: reading it leaves the fall
// interval as it is.
void GameMenu::rank() {
    window_.writeSettings();
    interlude();
    window_.showRanking(storage::loadRanking(zuneko::levelDigit(game_.state())));
}

void GameMenu::level(std::uint8_t chosen) {
    game_.state().level = chosen;
    window_.writeSettings();
}

void GameMenu::tsume() {
    game_.state().tsume = !game_.state().tsume;
    window_.writeSettings();
}

// The interval dialog is offered exactly while bursts are drawn cell by cell.
void GameMenu::fuuse() {
    const bool simplified = !game_.state().fuuse;
    game_.state().fuuse = simplified;
    window_.writeSettings();
}

// A stored interval takes effect at the settle timer's next step.
void GameMenu::ani() {
    interlude();
    if (const auto chosen = window_.askInterval(game_.state().animInterval)) {
        game_.state().animInterval = *chosen;
        game_.state().hant.interval = settleTimerInterval(*chosen);
    }
    window_.writeSettings();
}

void GameMenu::tuite() {
    interlude();
    window_.showAbout();
}

// The keys are locked in every state, also before the first game; a game
// stays paused whether or not the document opened.
void GameMenu::mokozi() {
    interlude();
    game_.state().inputLocked = kKeysLocked;
    window_.openHelp();
}

// The ranking and the name entry come after the menu shows the game over, so
// that the look behind the name entry is the finished game's. A practice
// game never enters the rankings, nor a game on another game's pairs.
void GameMenu::endgame() {
    control_.endgame();
    window_.followState();
    if (game_.state().practiceFloor > 0 || window_.playsAnothersPairs()) return;
    const char digit = zuneko::levelDigit(game_.state());
    if (storage::rankPlace(digit, game_.state().score) == 0) return;
    window_.askName(digit);
}

void GameMenu::windowLeft() {
    if (control_.play() != Play::Running) return;
    control_.stope();
    window_.followState();
}

}  // namespace zuneko::play

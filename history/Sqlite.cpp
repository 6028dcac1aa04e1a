/*
 * Wraps the SQLite C library behind Database (one connection) and Statement (one prepared query),
 * reaching it only through function pointers looked up at run time. loaded() opens the library
 * once and fills a Calls table. Database::open checks that table first, and every later call goes
 * through sqlite(), which relies on a successful open having come before. A Statement takes its
 * connection's handle when made, so the Database must be open then and outlive it. A statement
 * that was not prepared keeps its prepare code and hands it back from step.
 */
#include "Sqlite.h"

#include <dlfcn.h>
#include <sqlite3.h>
#include <utility>

namespace zuneko::history {
namespace {

// SQLite is loaded by name the first time a history file is opened, not
// linked: a player who only looks at the title window and plays never has
// it mapped until a game ends or the records window opens.
// clang-format off
#define ZUNEKO_SQLITE_CALLS(X) \
    X(sqlite3_open_v2) \
    X(sqlite3_extended_result_codes) \
    X(sqlite3_busy_timeout) \
    X(sqlite3_close_v2) \
    X(sqlite3_exec) \
    X(sqlite3_last_insert_rowid) \
    X(sqlite3_errmsg) \
    X(sqlite3_errstr) \
    X(sqlite3_system_errno) \
    X(sqlite3_prepare_v2) \
    X(sqlite3_finalize) \
    X(sqlite3_bind_int64) \
    X(sqlite3_bind_double) \
    X(sqlite3_bind_text) \
    X(sqlite3_bind_null) \
    X(sqlite3_bind_zeroblob) \
    X(sqlite3_bind_blob) \
    X(sqlite3_reset) \
    X(sqlite3_step) \
    X(sqlite3_column_int64) \
    X(sqlite3_column_double) \
    X(sqlite3_column_type) \
    X(sqlite3_column_text) \
    X(sqlite3_column_bytes) \
    X(sqlite3_column_blob)
// clang-format on

struct Calls {
// One pointer per name in the list, typed after the library's own declaration in sqlite3.h.
#define ZUNEKO_SQLITE_POINTER(name) decltype(&::name) name = nullptr;
    ZUNEKO_SQLITE_CALLS(ZUNEKO_SQLITE_POINTER)
#undef ZUNEKO_SQLITE_POINTER
};

// The library's calls, or nothing when it cannot be loaded. Loaded once and
// kept for the life of the process.
const Calls* loaded() {
    // A function-local static, so the loading runs once even when two threads get here together; a
    // failure is kept too, and is not tried again.
    static const Calls* const calls = []() -> const Calls* {
        void* library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        static Calls found;
        // All or nothing: one missing symbol gives no table at all, so no call ever goes through a
        // null pointer.
        bool complete = true;
#define ZUNEKO_SQLITE_LOOKUP(name)                                              \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, #name)); \
    complete = complete && found.name != nullptr;
        ZUNEKO_SQLITE_CALLS(ZUNEKO_SQLITE_LOOKUP)
#undef ZUNEKO_SQLITE_LOOKUP
        return complete ? &found : nullptr;
    }();
    return calls;
}

// Every call below is made on something opened through the library, so it
// has been loaded by then.
const Calls& sqlite() { return *loaded(); }

}  // namespace

Database::~Database() { close(); }

// The moved-from object is left without a handle, so its destructor closes nothing.
Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

int Database::open(const std::filesystem::path& file, Mode mode, int busyWaitMs) {
    close();
    // With NOMUTEX, SQLite does not lock the connection itself, so one Database must not be used
    // from two threads at once.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    if (loaded() == nullptr) return SQLITE_CANTOPEN;
    const int code = sqlite().sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    // SQLite may hand back a handle even when opening fails; close releases it and leaves db_
    // null.
    if (code != SQLITE_OK) {
        close();
        return code;
    }
    // Plain result codes; isBusy also copes with extended ones.
    sqlite().sqlite3_extended_result_codes(db_, 0);
    sqlite().sqlite3_busy_timeout(db_, busyWaitMs);
    return SQLITE_OK;
}

void Database::close() {
    if (db_ != nullptr) sqlite().sqlite3_close_v2(db_);
    db_ = nullptr;
}

int Database::exec(const char* sql) {
    return db_ != nullptr ? sqlite().sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

std::string Database::firstText(const char* sql, int& code) {
    Statement statement(*this, sql);
    code = statement.prepared();
    if (code != SQLITE_OK) return {};
    // Without a row, code holds that step's result, SQLITE_DONE for an empty result, and the text
    // is empty; a row turns the code into SQLITE_OK.
    code = statement.step();
    if (code != SQLITE_ROW) return {};
    code = SQLITE_OK;
    return statement.text(0);
}

std::int64_t Database::firstInteger(const char* sql, int& code) {
    Statement statement(*this, sql);
    code = statement.prepared();
    if (code != SQLITE_OK) return 0;
    code = statement.step();
    if (code != SQLITE_ROW) return 0;
    code = SQLITE_OK;
    return statement.integer(0);
}

std::int64_t Database::lastInsertId() const { return db_ != nullptr ? sqlite().sqlite3_last_insert_rowid(db_) : 0; }

std::string Database::message() const { return db_ != nullptr ? sqlite().sqlite3_errmsg(db_) : "out of memory"; }

Statement::Statement(Database& db, const char* sql) {
    // On a closed database nothing is prepared and SQLITE_MISUSE is kept, to come back from step.
    code_ = db.isOpen() ? sqlite().sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr) : SQLITE_MISUSE;
}

Statement::~Statement() {
    if (stmt_ != nullptr) sqlite().sqlite3_finalize(stmt_);
}

// A statement that was not prepared binds nothing and gives empty columns, as
// SQLite does for a null statement.
void Statement::bind(int index, std::int64_t value) {
    if (stmt_ != nullptr) sqlite().sqlite3_bind_int64(stmt_, index, value);
}
void Statement::bind(int index, double value) {
    if (stmt_ != nullptr) sqlite().sqlite3_bind_double(stmt_, index, value);
}
void Statement::bind(int index, const std::string& text) {
    if (stmt_ != nullptr)
        sqlite().sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void Statement::bindNull(int index) {
    if (stmt_ != nullptr) sqlite().sqlite3_bind_null(stmt_, index);
}
void Statement::bind(int index, std::span<const std::uint8_t> blob) {
    if (stmt_ == nullptr) return;
    if (blob.empty()) {  // a null pointer would bind NULL
        sqlite().sqlite3_bind_zeroblob(stmt_, index, 0);
        return;
    }
    sqlite().sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
}

void Statement::reset() {
    if (stmt_ != nullptr) sqlite().sqlite3_reset(stmt_);
}

// With no statement, step reports why preparing failed, so the caller sees the error where it
// reads rows.
int Statement::step() { return stmt_ != nullptr ? sqlite().sqlite3_step(stmt_) : code_; }
std::int64_t Statement::integer(int column) const {
    return stmt_ == nullptr ? 0 : sqlite().sqlite3_column_int64(stmt_, column);
}
double Statement::real(int column) const {
    return stmt_ == nullptr ? 0.0 : sqlite().sqlite3_column_double(stmt_, column);
}
bool Statement::isNull(int column) const {
    // An unprepared statement reads as all NULL.
    return stmt_ == nullptr || sqlite().sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const {
    if (stmt_ == nullptr) return {};
    const auto* bytes = sqlite().sqlite3_column_text(stmt_, column);
    // The text is fetched before its length, as SQLite asks, so the length is that of the
    // converted text; the explicit length lets embedded NUL bytes through.
    return bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes),
                                          static_cast<std::size_t>(sqlite().sqlite3_column_bytes(stmt_, column)))
                            : std::string();
}

std::vector<std::uint8_t> Statement::blob(int column) const {
    if (stmt_ == nullptr) return {};
    // The blob is fetched before its size, for the same reason as in text; a NULL or empty value
    // gives an empty vector.
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite().sqlite3_column_blob(stmt_, column));
    const int size = sqlite().sqlite3_column_bytes(stmt_, column);
    return bytes != nullptr ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>();
}

int Database::systemError() const { return db_ != nullptr ? sqlite().sqlite3_system_errno(db_) : 0; }

void Database::setBusyWait(int busyWaitMs) {
    if (db_ != nullptr) sqlite().sqlite3_busy_timeout(db_, busyWaitMs);
}

std::string resultText(int code) {
    const Calls* calls = loaded();
    // Works without an open database, and says so when the library cannot be loaded.
    return calls != nullptr ? calls->sqlite3_errstr(code) : "the SQLite library cannot be loaded";
}

// Compares only the low byte, so an extended busy or locked code still counts.
bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

}  // namespace zuneko::history

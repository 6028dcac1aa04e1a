#include "Sqlite.h"

#include <sqlite3.h>
#include <utility>

namespace zuneko::history {

Database::~Database() { close(); }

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
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    const int code = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        close();
        return code;
    }
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, busyWaitMs);
    return SQLITE_OK;
}

void Database::close() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int Database::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

std::string Database::firstText(const char* sql, int& code) {
    Statement statement(*this, sql);
    code = statement.prepared();
    if (code != SQLITE_OK) return {};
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

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

std::string Database::message() const { return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"; }

Statement::Statement(Database& db, const char* sql) {
    code_ = sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
void Statement::bind(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void Statement::bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void Statement::bindNull(int index) { sqlite3_bind_null(stmt_, index); }
void Statement::bind(int index, std::span<const std::uint8_t> blob) {
    if (blob.empty()) {  // a null pointer would bind NULL
        sqlite3_bind_zeroblob(stmt_, index, 0);
        return;
    }
    sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
}

void Statement::reset() {
    if (stmt_ != nullptr) sqlite3_reset(stmt_);
}

int Statement::step() { return stmt_ != nullptr ? sqlite3_step(stmt_) : code_; }
std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }
bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(stmt_, column);
    return bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes),
                                          static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                            : std::string();
}

std::vector<std::uint8_t> Statement::blob(int column) const {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return bytes != nullptr ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>();
}

bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

}  // namespace zuneko::history

#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zuneko::history {

// The few calls of SQLite's C API that the history needs, each owning what
// it opens. Errors come back as SQLite's result codes; nothing throws.
class Statement;

class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    enum class Mode { ReadOnly, ReadWrite, Create };
    // Opens the file; SQLite reads nothing until the first statement. A
    // busy file is never waited on (busy timeout 0) unless `busyWaitMs`.
    int open(const std::filesystem::path& file, Mode mode, int busyWaitMs = 0);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs statements that give no rows.
    int exec(const char* sql);
    // The text of the first column of the first row (PRAGMA answers), or the
    // result code in `code`.
    std::string firstText(const char* sql, int& code);
    std::int64_t firstInteger(const char* sql, int& code);
    std::int64_t lastInsertId() const;
    std::string message() const;  // SQLite's words for the last error
    int systemError() const;      // the system's error number behind the last error, 0 for none
    void setBusyWait(int busyWaitMs);
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepared() const { return code_; }  // SQLITE_OK when ready
    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    void bind(int index, const std::string& text);
    void bindNull(int index);
    void bind(int index, std::span<const std::uint8_t> blob);
    int step();    // SQLITE_ROW, SQLITE_DONE or an error
    void reset();  // ready to step again from the first row, the bindings kept
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;
    std::vector<std::uint8_t> blob(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = 0;
};

// SQLite's words for a result code.
std::string resultText(int code);

// Whether a result code says the file is held by another program.
bool isBusy(int code);

}  // namespace zuneko::history

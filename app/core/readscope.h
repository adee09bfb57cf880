// One read transaction for one action of a person (a click, a key): the statements the action
// runs read one state of the file, and SQLite takes and releases its read lock once instead of
// around every single statement. The transaction begins when the outermost guard is made (on an
// open database without a transaction of its own) and ends with that guard, or earlier through
// endReadScope: the user interface ends it before it shows anything (a message, a question, a
// prompt, a dialog), so a host writing the shared file never waits behind an open message, and
// the database layer ends it before any write.
#pragma once

namespace marlevo::db {

class Database;

class ReadScope {
public:
    explicit ReadScope(const Database* db);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
};

// Ends the read transaction of the action in progress, if one is open; reads that follow run
// one statement at a time again.
void endReadScope();

// Whether a read transaction of an action is open (for tests).
bool readScopeOpen();

}  // namespace marlevo::db

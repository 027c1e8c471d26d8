#pragma once
// The connection and transaction that new queries, statements and transactions attach to when
// their caller names none, and a second connection known to the framework. The program sets
// them; a connection or transaction that is freed clears the global naming it, so none of them
// ever points at a freed component.

namespace kv {

class TkvDatabase;
class TkvTransaction;

extern TkvDatabase* DefaultDatabase;
extern TkvDatabase* SecondaryDatabase;
extern TkvTransaction* DefaultTransaction;

}  // namespace kv

// Placeholder bodies while the SQLite backend is written: every statement fails cleanly.
#include "database/transaction.h"

namespace db {

struct Transaction::Impl {};

namespace {
int not_yet(Transaction& t) {
  t.SQLCode = -1;
  t.SQLNRows = 0;
  t.SQLDBCode = -1;
  t.SQLErrText = "database layer not available yet";
  return -1;
}
}  // namespace

Transaction::Transaction(std::string name, bool autocommit)
    : AutoCommit(autocommit), name_(std::move(name)), impl_(std::make_unique<Impl>()) {}
Transaction::~Transaction() = default;
int Transaction::connect() { return not_yet(*this); }
int Transaction::disconnect() { return 0; }
bool Transaction::connected() const { return false; }
bool Transaction::commit() { return not_yet(*this) == 0; }
bool Transaction::rollback() { return not_yet(*this) == 0; }
bool Transaction::pending() const { return false; }
int Transaction::execute(std::string_view, const Params&) { return not_yet(*this); }
int Transaction::execute_script(std::string_view) { return not_yet(*this); }
int Transaction::select_into(std::string_view, const Params&, std::initializer_list<HostTarget>) {
  return not_yet(*this);
}
int Transaction::query(std::string_view, const Params&, const std::function<bool(const Row&)>&,
                       std::vector<Column>*) {
  return not_yet(*this);
}
int Transaction::retrieve(std::string_view, const Params&, RowSet&) { return not_yet(*this); }
int Transaction::describe(std::string_view, std::vector<Column>&) { return not_yet(*this); }
int Transaction::select_blob(std::string_view, const Params&, base::Blob&) {
  return not_yet(*this);
}
int Transaction::update_blob(std::string_view, const Params&) { return not_yet(*this); }
int Transaction::select_blob_pieces(std::string_view, std::string_view, std::string_view,
                                    const Params&,
                                    const std::function<bool(std::span<const uint8_t>)>&,
                                    std::size_t) {
  return not_yet(*this);
}
int Transaction::update_blob_pieces(std::string_view, std::string_view, std::string_view,
                                    const Params&, int64_t,
                                    const std::function<void(std::span<uint8_t>)>&, std::size_t) {
  return not_yet(*this);
}
int Transaction::savepoint(std::string_view) { return not_yet(*this); }
int Transaction::release_savepoint(std::string_view) { return not_yet(*this); }
int Transaction::rollback_to_savepoint(std::string_view) { return not_yet(*this); }

Transaction sqlca("sqlca", false);
Transaction execsql("execsql", true);

}  // namespace db

// The state behind a DataStore, shared by its source files. Internal to the engine.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datawindow/data_store.h"
#include "datawindow/definition.h"
#include "datawindow/expression.h"
#include "datawindow/row_buffers.h"

namespace dw {

// A SELECT made ready for the database: the text it was made from, the text with every
// :argument and ? as a placeholder, and where each placeholder takes its value from.
struct SelectPlan {
  struct Source {
    bool argument;   // else a value bound with the SELECT
    uint32_t index;  // into the arguments or the bound values
  };
  std::string from;
  std::string sql;
  std::vector<Source> sources;
};

struct DataStore::Impl {
  explicit Impl(DataStore* s);
  ~Impl();

  struct Child {
    std::string control;  // the column control whose drop-down it is
    std::unique_ptr<DataStore> ds;
  };

  DataStore* self;
  Definition def;
  bool has_def = false;
  std::string dataobject;
  db::Transaction* trans = nullptr;
  EventHooks* hooks = nullptr;
  std::shared_ptr<RowBuffers> rows;
  Impl* owner = nullptr;  // set while this one shares another's rows
  int32_t current = 0;
  int column = -1;  // index into def.objects of the current column control
  std::optional<std::string> pending;
  bool accepting = false;  // inside itemchanged
  bool consumed = false;   // the nested AcceptText took the edit
  bool select_refused = false;
  std::vector<base::Value> bound;  // values of the SELECT's ? placeholders
  SelectPlan select_plan;          // of def.select with def.arguments, once retrieved
  // A retrieve's working room, kept for the next: a window retrieves one object again and
  // again.
  struct RetrieveRoom {
    std::vector<base::Value> params;
    std::vector<base::Kind> kinds;
    std::vector<base::Value> conv;
    PackedValues::Arena arena;
  } retrieve_room;
  bool retrieve_room_lent = false;  // a retrieve is using it
  std::vector<Child> children;
  std::string focus_indicator;
  std::string find_text;
  std::unique_ptr<Expression> find_cache;
  // Compiled expressions of computed fields by object name; emptied when the definition
  // changes.
  std::map<std::string, std::unique_ptr<Expression>> compute_cache;
  int update_count = 0;

  // Converts to column `col`'s kind; false when a text is no value of it (out is then null).
  bool coerce(const base::Value& v, int col, base::Value& out) const;
  int set_item(int32_t row, int col, const base::Value& v);
  int column_of(std::string_view name) const;
  void load(const Definition& d);
  void leave_share();
  void reset_status();
  void notify_rows();
  void notify_definition();
  void focus_changed();
  void clear_edit();
  void default_column();
  void build_children();
  void build_child(const VisualObject& o);
  void drop_child(std::string_view control);
  DataStore* child_of(std::string_view name);
  void retrieve_children();
  // Modify's single assignment; "" or the error text.
  std::string assign(std::string_view object, std::string_view property, const std::string& value);
  std::string describe_one(std::string_view path) const;
};

}  // namespace dw

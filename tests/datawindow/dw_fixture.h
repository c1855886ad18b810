// A fresh database file per test with sqlca and execsql connected, a few small tables, and
// the small DataWindow objects the engine's tests use, registered by name.
#pragma once

#include <string>

#include "database/statement_log.h"
#include "database/transaction.h"
#include "datawindow/data_store.h"
#include "datawindow/object_registry.h"
#include "tests/support/connected_database.h"

// Codes with a two-part key, a level table with a one-column key, and a lookup list.
inline const char* kCodes = R"(
datawindow style=grid
argument grp string
column grp char(3) dbname=t_code.grp key update
column code char(4) dbname=t_code.code key update
column name char(20) dbname=t_code.name update
column seq long dbname=t_code.seq update
column note char(10) dbname=t_code.note
select 'SELECT grp, code, name, seq, note FROM t_code WHERE grp = :grp'
update table=t_code
band header height=80
band detail height=92
text name_t band=header x=9 y=8 width=300 height=64 text='名称'
field code x=9 y=8 width=200 height=64 tabsequence=10 edit.limit=4
field name x=220 y=8 width=600 height=64 tabsequence=20
field seq x=830 y=8 width=200 height=64 tabsequence=30 format='#,##0'
)";

// Has no retrieval argument, so it loads the whole table, and updates with mode=all where kCodes
// names no mode. The dept field stores dcode but shows dname, looked up through the object named
// dd_dept, so that name must be registered too.
inline const char* kPeople = R"(
datawindow style=tabular
column id char(6) dbname=t_person.id key update
column hzm char(8) dbname=t_person.hzm update
column dept char(4) dbname=t_person.dept update
select 'SELECT id, hzm, dept FROM t_person'
update table=t_person mode=all
band detail height=80
field id x=0 y=0 width=200 height=64
field hzm x=200 y=0 width=300 height=64 tabsequence=10
field dept x=500 y=0 width=200 height=64 tabsequence=20 dddw.name=dd_dept dddw.displaycolumn=dname dddw.datacolumn=dcode
)";

// A list for lookups only: no column is marked update and there is no update table.
inline const char* kDept = R"(
datawindow style=grid
column dcode char(4) dbname=t_dept.dcode key
column dname char(20) dbname=t_dept.dname
select 'SELECT dcode, dname FROM t_dept'
band detail height=64
field dname x=0 y=0 width=400 height=60
)";

class DwTest : public test_support::ConnectedDatabase {
 protected:
  DwTest() : ConnectedDatabase("xtgl_dw_", "SQLITE") {}
  void SetUp() override {
    ConnectedDatabase::SetUp();
    // The primary key is the same pair, grp and code, that kCodes marks as key; change them
    // together.
    exec(
        "CREATE TABLE t_code (grp char(3) NOT NULL, code char(4) NOT NULL, name char(20), "
        "seq int, note char(10), PRIMARY KEY (grp, code))");
    exec("CREATE TABLE t_person (id char(6) NOT NULL PRIMARY KEY, hzm char(8), dept char(4))");
    exec("CREATE TABLE t_dept (dcode char(4) NOT NULL PRIMARY KEY, dname char(20))");
    // The registry is one shared instance and this runs for each test, so the same three names are
    // added again with the same texts.
    auto& r = dw::ObjectRegistry::instance();
    r.add("dt_codes", kCodes);
    r.add("dt_people", kPeople);
    r.add("dd_dept", kDept);
    // Cleared last so that the CREATE TABLE statements above stay out of a test's figures. Rows
    // seeded later are logged after this point, so a test that counts statements has to clear
    // again after seeding.
    db::statement_log().clear();
  }
  // The rows of a table as "a|b|c" lines in key order, read on execsql (committed data).
  std::string dump(const std::string& sql) {
    // Rows are appended as they arrive, so the order comes from an ORDER BY in sql.
    std::string out;
    db::execsql.query(sql, {}, [&](const db::Row& row) {
      for (size_t i = 0; i < row.size(); ++i) {
        if (i) out += "|";
        // Null becomes "~", which keeps it apart from an empty string. Kinds other than string are
        // printed as whole numbers, so the second seeded row reads "001|0002|乙|2|~".
        out += row[i].is_null()                      ? "~"
               : row[i].kind() == base::Kind::String ? row[i].text()
                                                     : std::to_string(row[i].whole());
      }
      out += "\n";
      return true;
    });
    return out;
  }
  void seed_codes() {
    // Code 0001 occurs in both groups, so only the full key tells 甲 from 丁. Retrieving group 001
    // gives three rows and must leave out the fourth.
    exec(
        "INSERT INTO t_code VALUES ('001','0001','甲',1,'n1'),('001','0002','乙',2,null),"
        "('001','0003','丙',3,null),('002','0001','丁',1,null)");
  }
};

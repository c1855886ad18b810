// The explorer family at the size of a real archive (10,000 classifications over five levels,
// 200,000 documents; a tenth of that with XTGL_BENCH_SMALL=1) in the Qt display on the
// offscreen platform, each against its floor in the same run: the very statements the
// windows run (their texts as the layer ran them, taken from the statement log of a first
// opening), stepped through raw SQLite with statements prepared once and buffers reused, and a
// bare Qt widget filled once with the same items and shown.
//   explorer_open                the explorer opened, its tree filled and shown, and closed
//   explorer_listing             one classification's 5,000 documents listed with their creators
//   chooser_open                 the document chooser opened and closed, as the explorer
//   classification_chooser_open  the classification chooser opened and closed
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "database/sql_functions.h"
#include "database/statement_log.h"
#include "database/transaction.h"
#include "display/qt/picture_store.h"
#include "display/qt/qt_display.h"
#include "docshare/explorer/w_explorer.h"
#include "docshare/functions/w_xzwjlb.h"
#include "docshare/register_docshare.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"
#include "schema/archive.h"
#include "schema/schema.h"
#include "suite/globals.h"

namespace {

db::schema::ArchiveSize archive_size() {
  db::schema::ArchiveSize s;
  if (bench::small()) {
    s.classifications = 1000;
    s.documents = 20000;
    s.users = 100;
    s.listed = 500;
  }
  return s;
}

// Lets Qt deliver what is queued: first shows and paints, deferred deletes.
void settle() {
  for (int i = 0; i < 2; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

// The texts the layer ran for a window's statements, in the log of one opening.
struct Statements {
  std::array<std::string, 5> level;  // dw_yjwjbm .. dw_wjwjbm
  std::string listing;
  std::string creator;
};

// --- the raw side ---------------------------------------------------------------------

QString text_of(sqlite3_stmt* st, int c) {
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
  return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, c)) : QString();
}

// The tree the fill makes, streamed: each row read as the level lists read it (every column),
// its item made with the label, the code as its data and its picture, then its children.
class RawTree {
 public:
  RawTree(std::vector<QIcon> icons, std::function<int(int level, const std::string& code)> pic)
      : icons_(std::move(icons)), picture_(std::move(pic)) {}

  void fill(QTreeWidget& tree, const std::array<sqlite3_stmt*, 5>& level) {
    level_ = &level;
    sqlite3_stmt* st = level[0];
    QList<QTreeWidgetItem*> roots;
    while (sqlite3_step(st) == SQLITE_ROW) {
      code_[0].assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      auto* item = make(nullptr, text_of(st, 1), 1, code_[0]);
      benchmark::DoNotOptimize(sqlite3_column_int(st, 2));
      benchmark::DoNotOptimize(sqlite3_column_text(st, 3));
      roots.push_back(item);
      children(item, 2);
    }
    sqlite3_reset(st);
    tree.addTopLevelItems(roots);
  }

 private:
  // Levels 2 to 5 read sjbm, bm, bmnr, gdrbh in the order of their lists' columns.
  void children(QTreeWidgetItem* parent, int n) {
    sqlite3_stmt* st = (*level_)[static_cast<size_t>(n - 1)];
    const std::string& parent_code = code_[static_cast<size_t>(n - 2)];
    sqlite3_bind_text(st, 1, parent_code.c_str(), static_cast<int>(parent_code.size()),
                      SQLITE_STATIC);
    const int sjbm = n == 2 ? 0 : 2, bm = n == 2 ? 1 : 0, bmnr = n == 2 ? 2 : 1;
    std::string& code = code_[static_cast<size_t>(n - 1)];
    while (sqlite3_step(st) == SQLITE_ROW) {
      code.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, sjbm)),
                  static_cast<size_t>(sqlite3_column_bytes(st, sjbm)));
      code.append(reinterpret_cast<const char*>(sqlite3_column_text(st, bm)),
                  static_cast<size_t>(sqlite3_column_bytes(st, bm)));
      auto* item = make(parent, text_of(st, bmnr), n, code);
      benchmark::DoNotOptimize(sqlite3_column_text(st, 3));
      if (n < 5) children(item, n + 1);
    }
    sqlite3_reset(st);
  }
  QTreeWidgetItem* make(QTreeWidgetItem* parent, const QString& label, int n,
                        const std::string& code) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
    item->setText(0, label);
    item->setData(0, Qt::UserRole, QString::fromStdString(code));
    item->setIcon(0, icons_[static_cast<size_t>(picture_(n, code) - 1)]);
    return item;
  }

  std::vector<QIcon> icons_;
  std::function<int(int, const std::string&)> picture_;
  std::array<std::string, 5> code_;
  const std::array<sqlite3_stmt*, 5>* level_ = nullptr;
};

std::vector<QIcon> icons(std::initializer_list<const char*> names) {
  std::vector<QIcon> out;
  for (const char* n : names) out.emplace_back(qtd::PictureStore::pixmap(n, 16));
  return out;
}

class Fixture {
 public:
  Fixture() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says at each opening that it cannot raise a window.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (!text.contains("does not support raise"))
        std::fprintf(stderr, "%d %s\n", type, qPrintable(text));
    });
    app_ = std::make_unique<QApplication>(argc_, argv_);
    display_ = std::make_unique<qtd::QtDisplay>();
    char pattern[] = "/tmp/xtgl-explorer-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    dir_ = pattern;
    file_ = db::schema::make_database(dir_, db::schema::Content::tables).string();
    archive = db::schema::add_archive(file_, archive_size());
    for (db::Transaction* t : {&db::sqlca, &db::execsql}) {
      t->Database = file_;
      t->AutoCommit = t == &db::execsql;
      if (t->connect() != 0) std::abort();
    }
    docshare::register_docshare();
    suite::declare_globals();
    rt::global("user_name") = base::Value(base::Str("a000001"));
    rt::global("user_bmbm") = base::Value(base::Str("0001"));
    // The raw side reads the same file through two connections opened as the layer opens its
    // own: the creators are looked up on the second, as the windows look them up on execsql.
    for (sqlite3** c : {&raw, &raw_second}) {
      sqlite3_open_v2(file_.c_str(), c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
      db::register_sql_functions(*c);
      sqlite3_exec(*c, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    capture_statements();
    for (size_t i = 0; i < 5; ++i) prepare(sql.level[i], level[i]);
    prepare(sql.listing, listing);
    prepare(sql.creator, creator, raw_second);
    db::statement_log().set_enabled(false);  // as in the program
    explorer_tree = std::make_unique<RawTree>(
        icons({"yjwj1.gif", "yjwj2.gif", "ejwj1.gif", "ejwj2.gif", "sjwj1.gif", "sjwj2.gif",
               "sijwj1.gif", "sijwj2.gif", "wj1.gif", "wj2.gif"}),
        [](int n, const std::string&) { return 2 * n - 1; });
    chooser_tree = std::make_unique<RawTree>(
        icons({"wj1.gif", "wj2.gif", "wj1.gif", "wj3.gif"}),
        [this](int, const std::string& code) { return code == archive.listed ? 4 : 3; });
    list_picture = QIcon(qtd::PictureStore::pixmap("Custom039!", 16));
    raw_list = std::make_unique<QTreeWidget>();
    raw_list->setRootIsDecorated(false);
    raw_list->setColumnCount(5);
    raw_list->setHeaderLabels({"文件序列号", "文件名", "创建人", "创建日期", "主要内容"});
    raw_list->show();
  }
  ~Fixture() {
    {
      rt::Scope scope;
      rt::WindowManager::get().close_all();
    }
    raw_list.reset();
    explorer_tree.reset();
    chooser_tree.reset();
    list_picture = QIcon();
    settle();
    for (sqlite3_stmt* s : level) sqlite3_finalize(s);
    sqlite3_finalize(listing);
    sqlite3_finalize(creator);
    sqlite3_close(raw);
    sqlite3_close(raw_second);
    db::sqlca.disconnect();
    db::execsql.disconnect();
    display_.reset();
    app_.reset();
    std::filesystem::remove_all(dir_);
  }

  db::schema::Archive archive;
  Statements sql;
  sqlite3* raw = nullptr;
  sqlite3* raw_second = nullptr;
  std::array<sqlite3_stmt*, 5> level{};
  sqlite3_stmt* listing = nullptr;
  sqlite3_stmt* creator = nullptr;
  std::unique_ptr<RawTree> explorer_tree;  // the ten level pictures
  std::unique_ptr<RawTree> chooser_tree;   // the classification chooser's, the mark on one
  std::unique_ptr<QTreeWidget> raw_list;
  std::vector<std::array<std::string, 15>> raw_rows;  // reused from listing to listing
  QIcon list_picture;

 private:
  void prepare(const std::string& text, sqlite3_stmt*& st, sqlite3* on = nullptr) {
    if (text.empty() ||
        sqlite3_prepare_v2(on ? on : raw, text.c_str(), -1, &st, nullptr) != SQLITE_OK)
      std::abort();
  }
  // One explorer opened, its listed classification listed, and closed, with the log on.
  void capture_statements() {
    auto& log = db::statement_log();
    log.set_enabled(true);
    log.clear();
    if (rt::Open("w_explorer") != 1) std::abort();
    auto& w = dynamic_cast<w_explorer&>(*rt::classes().global_window("w_explorer"));
    w.panes.listview_d(archive.listed, 5);
    {
      rt::Scope scope;
      rt::Close(w);
    }
    settle();
    const char* tables[] = {"gw_bmwjlb", "gw_bmfl2", "gw_bmfl3", "gw_bmfl4", "gw_bmfl5"};
    for (const auto& s : log.entries()) {
      for (size_t i = 0; i < 5; ++i)
        if (sql.level[i].empty() &&
            s.text.find(std::string("FROM ") + tables[i]) != std::string::npos)
          sql.level[i] = s.executed;
      if (sql.listing.empty() && s.text.find("FROM gw_wjsx") != std::string::npos)
        sql.listing = s.executed;
      if (sql.creator.empty() && s.text.find("xt_user") != std::string::npos)
        sql.creator = s.executed;
    }
    log.clear();
  }

  int argc_ = 1;
  char arg0_[8] = "bench";
  char* argv_[2] = {arg0_, nullptr};
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<qtd::QtDisplay> display_;
  std::filesystem::path dir_;
  std::string file_;
};

std::unique_ptr<Fixture>& the_fixture() {
  static std::unique_ptr<Fixture> f;
  return f;
}

Fixture& fixture() {
  auto& f = the_fixture();
  if (!f) f = std::make_unique<Fixture>();
  return *f;
}

// --- the raw side's floors -------------------------------------------------------------

// A bare tree widget filled once with the explorer's items, shown, and destroyed.
double raw_tree_open(RawTree& fill) {
  return bench::seconds([&] {
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    fill.fill(*tree, fixture().level);
    tree->show();
    settle();
    tree.reset();
    settle();
  });
}

double explorer_open_raw() { return raw_tree_open(*fixture().explorer_tree); }

double classification_chooser_raw() { return raw_tree_open(*fixture().chooser_tree); }

// The listing: the documents' rows kept in buffers reused from listing to listing, one
// creator look-up per row, all in one read transaction of their connection as the layer's
// read scope makes them, the five texts of each item, and the items added at once.
double listing_raw() {
  auto& f = fixture();
  auto& list = f.raw_list;
  auto& rows = f.raw_rows;
  const QIcon& picture = f.list_picture;
  static const QString missing = QStringLiteral("无");
  return bench::seconds([&] {
    list->clear();
    sqlite3_stmt* st = f.listing;
    sqlite3_bind_text(st, 1, f.archive.listed.c_str(), static_cast<int>(f.archive.listed.size()),
                      SQLITE_STATIC);
    size_t n = 0;
    QList<QTreeWidgetItem*> items;
    std::string date;
    sqlite3_exec(f.raw_second, "BEGIN", nullptr, nullptr, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      if (rows.size() <= n) rows.emplace_back();
      auto& row = rows[n++];
      for (int c = 0; c < 15; ++c) {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        if (p)
          row[static_cast<size_t>(c)].assign(p, static_cast<size_t>(sqlite3_column_bytes(st, c)));
      }
      // columns: xlh 0, wjm 3, cjrq 4, uname 5, zynr 13
      auto* item = new QTreeWidgetItem();
      item->setText(0, QString::fromStdString(row[0]));
      item->setText(
          1, sqlite3_column_type(st, 3) == SQLITE_NULL ? missing : QString::fromStdString(row[3]));
      sqlite3_bind_text(f.creator, 1, row[5].c_str(), static_cast<int>(row[5].size()),
                        SQLITE_STATIC);
      item->setText(2, sqlite3_step(f.creator) == SQLITE_ROW && sqlite3_column_text(f.creator, 0)
                           ? text_of(f.creator, 0)
                           : missing);
      sqlite3_reset(f.creator);
      if (sqlite3_column_type(st, 4) == SQLITE_NULL) {
        item->setText(3, missing);
      } else {
        const std::string& t = row[4];
        date.assign(t, 0, 4).append("年").append(t, 5, 2).append("月").append(t, 8, 2).append("日");
        item->setText(3, QString::fromStdString(date));
      }
      item->setText(4, sqlite3_column_type(st, 13) == SQLITE_NULL
                           ? missing
                           : QString::fromStdString(row[13]));
      item->setIcon(0, picture);
      items.push_back(item);
    }
    sqlite3_reset(st);
    sqlite3_exec(f.raw_second, "COMMIT", nullptr, nullptr, nullptr);
    if (static_cast<int32_t>(n) != archive_size().listed) std::abort();
    list->addTopLevelItems(items);
    settle();
  });
}

// --- the project's side ---------------------------------------------------------------

double explorer_open() {
  fixture();
  return bench::seconds([] {
    if (rt::Open("w_explorer") != 1) std::abort();
    settle();
    {
      rt::Scope scope;
      rt::Close(*rt::classes().global_window("w_explorer"));
    }
    settle();
  });
}

// A response window: opened, shown, and closed from inside its modal run.
double response_open(const char* class_name, const base::Str& parm) {
  fixture();
  return bench::seconds([&] {
    QTimer::singleShot(0, qApp, [class_name] {
      settle();
      rt::Close(*rt::classes().global_window(class_name));
    });
    if (rt::OpenWithParm(class_name, parm) != 1) std::abort();
    settle();
  });
}

double chooser_open() { return response_open("w_explorer_nomid_xz", base::Str()); }

double classification_chooser_open() {
  return response_open("w_xzwjlb", base::Str(fixture().archive.listed));
}

double explorer_listing() {
  auto& f = fixture();
  static w_explorer* w = [] {
    if (rt::Open("w_explorer") != 1) std::abort();
    settle();
    return dynamic_cast<w_explorer*>(rt::classes().global_window("w_explorer"));
  }();
  return bench::seconds([&] {
    w->panes.listview_d(f.archive.listed, 5);
    if (w->lv_1.TotalItems() != archive_size().listed) std::abort();
    settle();
  });
}

}  // namespace

bench::Program bench::program() {
  return {{
              {"explorer_open", 1.5, explorer_open, explorer_open_raw},
              {"explorer_listing", 1.5, explorer_listing, listing_raw},
              {"chooser_open", 1.5, chooser_open, explorer_open_raw},
              {"classification_chooser_open", 1.5, classification_chooser_open,
               classification_chooser_raw},
          },
          nullptr,
          [] { the_fixture().reset(); }};
}

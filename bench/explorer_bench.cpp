// The explorer family at the size of a real archive (10,000 classifications over five levels,
// 200,000 documents) and of a small one (1,000 classifications, 20,000 documents), in the Qt
// display on the offscreen platform, each against its floor in the same run: the very
// statements the windows run (their texts as the layer ran them, taken from the statement log
// of a first opening), stepped through raw SQLite on connections opened as the layer's, with
// statements prepared once, and a bare Qt widget filled once with the same items and shown.
// XTGL_BENCH_SMALL=1 shrinks both archives for CI's smoke run.
//   explorer_open                the explorer opened, its tree filled and shown, and closed
//   explorer_listing             one classification's 5,000 documents listed with their creators
//   chooser_open                 the document chooser opened and closed, as the explorer
//   classification_chooser_open  the classification chooser opened and closed
//   ..._1000                     the same at the small archive (500 documents listed)
//   explorer_first_open          the first explorer open and first listing of a process, each
//                                repetition of each side a fresh process of this program
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The real archive's size and the small one's; the smoke run makes each a tenth.
enum Size { big, little };

db::schema::ArchiveSize archive_size(Size which) {
  db::schema::ArchiveSize s;
  if (which == little) {
    s.classifications = 1000;
    s.documents = 20000;
    s.users = 100;
    s.listed = 500;
  }
  if (bench::small()) {
    s.classifications /= 10;
    s.documents /= 10;
    s.users /= 10;
    s.listed /= 10;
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

// A tree item keeping its label, code and picture as members and answering them as its data:
// the cheapest item for a tree filled once, a list of roles and a variant for each costing
// every item more to make, paint and free.
class RawItem : public QTreeWidgetItem {
 public:
  RawItem(const QString& label, const QString& code, const QIcon& picture)
      : QTreeWidgetItem(UserType + 1), label_(label), code_(code), picture_(picture) {}
  QVariant data(int column, int role) const override {
    if (column == 0) {
      if (role == Qt::DisplayRole || role == Qt::EditRole) return label_;
      if (role == Qt::DecorationRole) return picture_;
      if (role == Qt::UserRole) return code_;
    }
    return QTreeWidgetItem::data(column, role);
  }

 private:
  QString label_, code_;
  QIcon picture_;
};

// The tree the fill makes, streamed, the best loop for the level statements: each row read
// once, straight from a statement prepared once, every column read as the level lists keep
// them for the window's later use, its item made once with the label, the code as its data
// and its picture, then its children, depth first, as the window shows them.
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
    auto* item = new RawItem(label, QString::fromStdString(code),
                             icons_[static_cast<size_t>(picture_(n, code) - 1)]);
    if (parent) parent->addChild(item);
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

// A raw connection opened as the layer opens its own (no mutex, the same settings and
// functions).
sqlite3* open_raw(const std::string& file) {
  sqlite3* c = nullptr;
  if (sqlite3_open_v2(file.c_str(), &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK)
    std::abort();
  sqlite3_extended_result_codes(c, 1);
  sqlite3_busy_timeout(c, 3000);
  sqlite3_db_config(c, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(c, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  db::register_sql_functions(c);
  sqlite3_exec(c, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  return c;
}

sqlite3_stmt* prepare(sqlite3* on, const std::string& text) {
  sqlite3_stmt* st = nullptr;
  if (text.empty() || sqlite3_prepare_v2(on, text.c_str(), -1, &st, nullptr) != SQLITE_OK)
    std::abort();
  return st;
}

// Points the layer's two transactions at `file`, as the program's log-in does.
void connect_layer(const std::string& file) {
  for (db::Transaction* t : {&db::sqlca, &db::execsql}) {
    if (t->Database == file && t->connected()) continue;
    t->disconnect();
    t->Database = file;
    t->AutoCommit = t == &db::execsql;
    if (t->connect() != 0) std::abort();
  }
}

// What the windows need of the program around them, as the log-in leaves it.
void declare_program() {
  docshare::register_docshare();
  suite::declare_globals();
  rt::global("user_name") = base::Value(base::Str("a000001"));
  rt::global("user_bmbm") = base::Value(base::Str("0001"));
}

void quiet_offscreen() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform says at each opening that it cannot raise a window.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (!text.contains("does not support raise"))
      std::fprintf(stderr, "%d %s\n", type, qPrintable(text));
  });
}

std::unique_ptr<RawTree> explorer_raw_tree() {
  return std::make_unique<RawTree>(
      icons({"yjwj1.gif", "yjwj2.gif", "ejwj1.gif", "ejwj2.gif", "sjwj1.gif", "sjwj2.gif",
             "sijwj1.gif", "sijwj2.gif", "wj1.gif", "wj2.gif"}),
      [](int n, const std::string&) { return 2 * n - 1; });
}

std::unique_ptr<QTreeWidget> raw_list_widget() {
  auto list = std::make_unique<QTreeWidget>();
  list->setRootIsDecorated(false);
  list->setColumnCount(5);
  list->setHeaderLabels({"文件序列号", "文件名", "创建人", "创建日期", "主要内容"});
  return list;
}

// One generated archive, its raw connections and the statements the windows run on it.
struct Site {
  explicit Site(Size which) : size(archive_size(which)) {
    char pattern[] = "/tmp/xtgl-explorer-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    dir = pattern;
    file = db::schema::make_database(dir, db::schema::Content::Tables).string();
    archive = db::schema::add_archive(file, size);
    // The raw side reads the same file through two connections opened as the layer opens
    // its own: the creators are looked up on the second, as the windows look them up on
    // execsql.
    raw = open_raw(file);
    raw_second = open_raw(file);
  }
  // An archive made already, its raw connections opened.
  explicit Site(const std::string& made) : file(made) {
    raw = open_raw(file);
    raw_second = open_raw(file);
  }
  ~Site() {
    for (sqlite3_stmt* s : level) sqlite3_finalize(s);
    sqlite3_finalize(listing);
    sqlite3_finalize(creator);
    sqlite3_close(raw);
    sqlite3_close(raw_second);
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  void prepare_all() {
    for (size_t i = 0; i < 5; ++i) level[i] = prepare(raw, sql.level[i]);
    listing = prepare(raw, sql.listing);
    creator = prepare(raw_second, sql.creator);
    explorer_tree = explorer_raw_tree();
    chooser_tree = std::make_unique<RawTree>(
        icons({"wj1.gif", "wj2.gif", "wj1.gif", "wj3.gif"}),
        [this](int, const std::string& code) { return code == archive.listed ? 4 : 3; });
  }

  db::schema::ArchiveSize size;
  std::filesystem::path dir;
  std::string file;
  db::schema::Archive archive;
  Statements sql;
  sqlite3* raw = nullptr;
  sqlite3* raw_second = nullptr;
  std::array<sqlite3_stmt*, 5> level{};
  sqlite3_stmt* listing = nullptr;
  sqlite3_stmt* creator = nullptr;
  std::unique_ptr<RawTree> explorer_tree;  // the ten level pictures
  std::unique_ptr<RawTree> chooser_tree;   // the classification chooser's, the mark on one
  // The size each window shows its tree in, which the bare tree takes.
  QSize explorer_tree_size, chooser_tree_size, classification_tree_size;
};

// One explorer opened, the site's listed classification listed, and closed, with the log on:
// the texts the layer ran.
Statements capture_statements(const Site& site) {
  Statements sql;
  auto& log = db::statement_log();
  log.set_enabled(true);
  log.clear();
  if (rt::Open("w_explorer") != 1) std::abort();
  auto& w = dynamic_cast<w_explorer&>(*rt::classes().global_window("w_explorer"));
  w.panes.listview_d(site.archive.listed, 5);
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
  log.set_enabled(false);  // as in the program
  return sql;
}

// The size of the leftmost tree widget of the windows shown (a window's tree).
QSize tree_shown() {
  QTreeWidget* tree = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    for (QTreeWidget* t : top->findChildren<QTreeWidget*>())
      if (t->isVisible() && (!tree || t->x() < tree->x())) tree = t;
  if (!tree) std::abort();
  return tree->size();
}

// The size a response window shows its tree in: opened, measured and closed.
QSize response_tree_size(const char* class_name, const base::Str& parm) {
  QSize size;
  QTimer::singleShot(0, qApp, [&size, class_name] {
    settle();
    size = tree_shown();
    rt::Close(*rt::classes().global_window(class_name));
  });
  if (rt::OpenWithParm(class_name, parm) != 1) std::abort();
  settle();
  return size;
}

class Fixture {
 public:
  Fixture() {
    quiet_offscreen();
    app_ = std::make_unique<QApplication>(argc_, argv_);
    display_ = std::make_unique<qtd::QtDisplay>();
    declare_program();
    list_picture = QIcon(qtd::PictureStore::pixmap("Custom039!", 16));
    raw_list = raw_list_widget();
    raw_list->show();
  }
  ~Fixture() {
    close_windows();
    raw_list.reset();
    list_picture = QIcon();
    for (auto& s : sites_) s.reset();
    settle();
    db::sqlca.disconnect();
    db::execsql.disconnect();
    display_.reset();
    app_.reset();
  }

  // The site of that size, the layer pointed at it; made at first use.
  Site& use(Size which) {
    auto& s = sites_[which];
    const bool made = s != nullptr;
    if (!made) s = std::make_unique<Site>(which);
    if (db::sqlca.Database != s->file) close_windows();
    connect_layer(s->file);
    if (!made) {
      s->sql = capture_statements(*s);
      s->prepare_all();
      s->explorer_tree_size = listing_window_size();
      s->chooser_tree_size = response_tree_size("w_explorer_nomid_xz", base::Str());
      s->classification_tree_size = response_tree_size("w_xzwjlb", base::Str(s->archive.listed));
      close_windows();
    }
    return *s;
  }

  // A window-open target starts on an empty screen on both sides: the listing targets leave
  // the explorer open on ours and the bare list shown on the raw side, and a window that opens
  // over them pays for their deactivation and repainting, one side more than the other.
  Site& for_opening(Size which) {
    Site& s = use(which);
    if (listing_window_) close_windows();
    if (raw_list->isVisible()) {
      raw_list->hide();
      settle();
    }
    return s;
  }

  // The explorer the listing targets list in, opened once per site. The bare list takes the
  // size of the window's list (the right of its two tree widgets), so both sides paint the
  // same first screen of rows.
  w_explorer& listing_window() {
    if (!raw_list->isVisible()) {
      raw_list->show();
      settle();
    }
    if (!listing_window_) {
      if (rt::Open("w_explorer") != 1) std::abort();
      settle();
      listing_window_ = dynamic_cast<w_explorer*>(rt::classes().global_window("w_explorer"));
      QTreeWidget* list = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets())
        for (QTreeWidget* t : top->findChildren<QTreeWidget*>())
          if (t->isVisible() && (!list || t->x() > list->x())) list = t;
      if (!list) std::abort();
      raw_list->resize(list->size());
      settle();
    }
    return *listing_window_;
  }

  // The size the explorer shows its tree in.
  QSize listing_window_size() {
    listing_window();
    return tree_shown();
  }

  std::unique_ptr<QTreeWidget> raw_list;
  QIcon list_picture;

 private:
  void close_windows() {
    {
      rt::Scope scope;
      rt::WindowManager::get().close_all();
    }
    listing_window_ = nullptr;
    settle();
  }

  int argc_ = 1;
  char arg0_[8] = "bench";
  char* argv_[2] = {arg0_, nullptr};
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<qtd::QtDisplay> display_;
  std::array<std::unique_ptr<Site>, 2> sites_;
  w_explorer* listing_window_ = nullptr;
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

// A bare tree widget filled once with the window's items, shown, and destroyed: the best loop
// for the tree's statements, each row read once from a statement prepared once, each item
// made once with its label, data and picture.
double raw_tree_open(RawTree& fill, const std::array<sqlite3_stmt*, 5>& level, QSize size) {
  return bench::seconds([&] {
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->resize(size);
    fill.fill(*tree, level);
    tree->show();
    settle();
    tree.reset();
    settle();
  });
}

double explorer_open_raw(Size which) {
  Site& s = fixture().for_opening(which);
  return raw_tree_open(*s.explorer_tree, s.level, s.explorer_tree_size);
}

// The document chooser shows the explorer's tree, in its own size.
double chooser_open_raw(Size which) {
  Site& s = fixture().for_opening(which);
  return raw_tree_open(*s.explorer_tree, s.level, s.chooser_tree_size);
}

double classification_chooser_raw(Size which) {
  Site& s = fixture().for_opening(which);
  return raw_tree_open(*s.chooser_tree, s.level, s.classification_tree_size);
}

// The listing, the best loop for its statements: each shown column read straight from the
// statement into the item's text (no copy between), the creator looked up by the key read in
// place, one look-up per row, all in one read transaction of their connection as the layer's
// read scope makes them, and the items added at once.
void list_raw(const Site& s, QTreeWidget& list, const QIcon& picture) {
  static const QString missing = QStringLiteral("无");
  list.clear();
  sqlite3_stmt* st = s.listing;
  sqlite3_bind_text(st, 1, s.archive.listed.c_str(), static_cast<int>(s.archive.listed.size()),
                    SQLITE_STATIC);
  QList<QTreeWidgetItem*> items;
  char date[17];
  sqlite3_exec(s.raw_second, "BEGIN", nullptr, nullptr, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    // columns: xlh 0, wjm 3, cjrq 4, uname 5, zynr 13
    auto* item = new QTreeWidgetItem();
    item->setText(0, text_of(st, 0));
    item->setText(1, sqlite3_column_type(st, 3) == SQLITE_NULL ? missing : text_of(st, 3));
    sqlite3_bind_text(s.creator, 1, reinterpret_cast<const char*>(sqlite3_column_text(st, 5)),
                      sqlite3_column_bytes(st, 5), SQLITE_STATIC);
    item->setText(2, sqlite3_step(s.creator) == SQLITE_ROW && sqlite3_column_text(s.creator, 0)
                         ? text_of(s.creator, 0)
                         : missing);
    sqlite3_reset(s.creator);
    if (auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 4))) {
      // yyyy-mm-dd... shown as yyyy年mm月dd日
      std::memcpy(date, t, 4);
      std::memcpy(date + 4, "年", 3);
      std::memcpy(date + 7, t + 5, 2);
      std::memcpy(date + 9, "月", 3);
      std::memcpy(date + 12, t + 8, 2);
      std::memcpy(date + 14, "日", 3);
      item->setText(3, QString::fromUtf8(date, 17));
    } else {
      item->setText(3, missing);
    }
    item->setText(4, sqlite3_column_type(st, 13) == SQLITE_NULL ? missing : text_of(st, 13));
    item->setIcon(0, picture);
    items.push_back(item);
  }
  sqlite3_reset(st);
  sqlite3_exec(s.raw_second, "COMMIT", nullptr, nullptr, nullptr);
  if (items.size() != s.size.listed) std::abort();
  list.addTopLevelItems(items);
}

double listing_raw(Size which) {
  auto& f = fixture();
  Site& s = f.use(which);
  f.listing_window();
  return bench::seconds([&] {
    list_raw(s, *f.raw_list, f.list_picture);
    settle();
  });
}

// --- the project's side ---------------------------------------------------------------

double explorer_open(Size which) {
  fixture().for_opening(which);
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
  return bench::seconds([&] {
    QTimer::singleShot(0, qApp, [class_name] {
      settle();
      rt::Close(*rt::classes().global_window(class_name));
    });
    if (rt::OpenWithParm(class_name, parm) != 1) std::abort();
    settle();
  });
}

double chooser_open(Size which) {
  fixture().for_opening(which);
  return response_open("w_explorer_nomid_xz", base::Str());
}

double classification_chooser_open(Size which) {
  Site& s = fixture().for_opening(which);
  return response_open("w_xzwjlb", base::Str(s.archive.listed));
}

double explorer_listing(Size which) {
  auto& f = fixture();
  Site& s = f.use(which);
  w_explorer& w = f.listing_window();
  return bench::seconds([&] {
    w.panes.listview_d(s.archive.listed, 5);
    if (w.lv_1.TotalItems() != s.size.listed) std::abort();
    settle();
  });
}

// --- the first open of a process ------------------------------------------------------
//
// Each repetition of each side runs this program again with XTGL_BENCH_FIRST naming the side
// and XTGL_BENCH_SITE the archive and the statements' texts. The child sets up what the
// program has before a window opens (the application, the connections, the classes), then
// times its first explorer open and first listing, cold: statements unprepared, pictures
// unloaded, the widgets never painted. It prints the open's seconds and the whole's, and ends.

struct FirstTimes {
  double open = 0;
  double total = 0;
};

// Both sides' children's times, for the program's own lines.
std::vector<FirstTimes> g_first_ours, g_first_raw;

constexpr char kSep = '\x1f';

std::string site_text(const Site& s) {
  std::string out = s.file + kSep + s.archive.listed + kSep + std::to_string(s.size.listed);
  for (const auto& t : s.sql.level) out += kSep + t;
  out += kSep + s.sql.listing + kSep + s.sql.creator;
  return out;
}

// The site a child reads: the archive's file, the listed classification, its count and the
// statements, without making anything.
std::unique_ptr<Site> site_of(const std::string& text) {
  std::vector<std::string> f;
  for (size_t from = 0;;) {
    const size_t to = text.find(kSep, from);
    f.push_back(text.substr(from, to == std::string::npos ? to : to - from));
    if (to == std::string::npos) break;
    from = to + 1;
  }
  if (f.size() != 10) std::abort();
  auto s = std::make_unique<Site>(f[0]);
  s->archive.listed = f[1];
  s->size.listed = std::stoi(f[2]);
  for (size_t i = 0; i < 5; ++i) s->sql.level[i] = f[3 + i];
  s->sql.listing = f[8];
  s->sql.creator = f[9];
  return s;
}

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

FirstTimes first_ours(const Site& s) {
  connect_layer(s.file);
  db::statement_log().set_enabled(false);  // as in the program
  declare_program();
  FirstTimes t;
  const auto start = std::chrono::steady_clock::now();
  if (rt::Open("w_explorer") != 1) std::abort();
  settle();
  auto& w = dynamic_cast<w_explorer&>(*rt::classes().global_window("w_explorer"));
  t.open = since(start);
  w.panes.listview_d(base::Str(s.archive.listed), 5);
  if (w.lv_1.TotalItems() != s.size.listed) std::abort();
  settle();
  t.total = since(start);
  return t;
}

// The bare widgets' first open: the tree beside an empty list in one window, shown, then the
// list filled; the statements prepared and the pictures loaded on the way, as a program's
// first run does them.
FirstTimes first_raw(Site& s) {
  FirstTimes t;
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < 5; ++i) s.level[i] = prepare(s.raw, s.sql.level[i]);
  auto fill = explorer_raw_tree();
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* tree = new QTreeWidget();
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  fill->fill(*tree, s.level);
  layout->addWidget(tree);
  auto* list = raw_list_widget().release();
  layout->addWidget(list);
  window.show();
  settle();
  t.open = since(start);
  s.listing = prepare(s.raw, s.sql.listing);
  s.creator = prepare(s.raw_second, s.sql.creator);
  list_raw(s, *list, QIcon(qtd::PictureStore::pixmap("Custom039!", 16)));
  settle();
  t.total = since(start);
  return t;
}

// The child's whole life; never returns.
[[noreturn]] void first_child(const std::string& side) {
  quiet_offscreen();
  int argc = 1;
  char arg0[] = "bench";
  char* argv[] = {arg0, nullptr};
  QApplication app(argc, argv);
  qtd::QtDisplay display;
  const char* text = std::getenv("XTGL_BENCH_SITE");
  if (!text) std::abort();
  auto s = site_of(text);
  const FirstTimes t = side == "ours" ? first_ours(*s) : first_raw(*s);
  std::printf("first %.6f %.6f\n", t.open, t.total);
  std::fflush(stdout);
  std::_Exit(0);  // what the child built goes with the process
}

// One fresh process of `side`; answers its first open and listing's seconds.
double first_open(const char* side) {
  Site& s = fixture().use(big);
  setenv("XTGL_BENCH_SITE", site_text(s).c_str(), 1);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = std::string("XTGL_BENCH_FIRST=") + side + " '" + self + "'";
  FILE* child = popen(command.c_str(), "r");
  if (!child) std::abort();
  FirstTimes t;
  const int got = std::fscanf(child, "first %lf %lf", &t.open, &t.total);
  if (pclose(child) != 0 || got != 2) std::abort();
  (std::string(side) == "ours" ? g_first_ours : g_first_raw).push_back(t);
  return t.total;
}

void print_first_times() {
  auto median = [](const std::vector<FirstTimes>& v, double FirstTimes::*part) {
    std::vector<double> x;
    for (const auto& t : v) x.push_back(t.*part);
    std::sort(x.begin(), x.end());
    return x.empty()      ? 0
           : x.size() % 2 ? x[x.size() / 2]
                          : (x[x.size() / 2 - 1] + x[x.size() / 2]) / 2;
  };
  if (g_first_ours.empty()) return;
  std::printf(
      "first explorer open of a process: ours %.1f ms (open %.1f, listing %.1f), raw %.1f ms "
      "(open %.1f, listing %.1f), medians\n",
      median(g_first_ours, &FirstTimes::total) * 1e3, median(g_first_ours, &FirstTimes::open) * 1e3,
      (median(g_first_ours, &FirstTimes::total) - median(g_first_ours, &FirstTimes::open)) * 1e3,
      median(g_first_raw, &FirstTimes::total) * 1e3, median(g_first_raw, &FirstTimes::open) * 1e3,
      (median(g_first_raw, &FirstTimes::total) - median(g_first_raw, &FirstTimes::open)) * 1e3);
}

}  // namespace

bench::Program bench::program() {
  if (const char* side = std::getenv("XTGL_BENCH_FIRST")) first_child(side);
  return {{
              {"explorer_open", 1.4, [] { return explorer_open(big); },
               [] { return explorer_open_raw(big); }},
              {"explorer_listing", 1.4, [] { return explorer_listing(big); },
               [] { return listing_raw(big); }},
              {"chooser_open", 1.4, [] { return chooser_open(big); },
               [] { return chooser_open_raw(big); }},
              {"classification_chooser_open", 1.4, [] { return classification_chooser_open(big); },
               [] { return classification_chooser_raw(big); }},
              {"explorer_open_1000", 1.5, [] { return explorer_open(little); },
               [] { return explorer_open_raw(little); }},
              {"explorer_listing_1000", 1.5, [] { return explorer_listing(little); },
               [] { return listing_raw(little); }},
              {"chooser_open_1000", 1.5, [] { return chooser_open(little); },
               [] { return chooser_open_raw(little); }},
              {"classification_chooser_open_1000", 1.5,
               [] { return classification_chooser_open(little); },
               [] { return classification_chooser_raw(little); }},
              {"explorer_first_open", 1.5, [] { return first_open("ours"); },
               [] { return first_open("raw"); }},
          },
          print_first_times,
          [] { the_fixture().reset(); }};
}

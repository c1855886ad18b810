// The users' words of the layer's refusals; see refusal_words.h. The engine texts this reads
// are the ones both engines give alike: "UNIQUE constraint failed: t.a, t.b",
// "NOT NULL constraint failed: t.c", "value too long for column t.c: at most n characters|bytes
// ..." and "CHECK constraint failed: name".
#include "database/refusal_words.h"

#include <regex>
#include <vector>

#include "base/ascii.h"

namespace db {
namespace {

// One row of the wording table: a table and column pair and the label shown for it. Both names
// form the key because one column name can carry different labels: bmbm is 部门编码 in xt_user but
// 可调阅部门 in gw_wjkdyfw_bm. The pointers refer to string literals, so rows own nothing and stay
// valid for the whole run.
struct ColumnWords {
  const char* table;
  const char* column;
  const char* words;
};

// The headings and labels under which the windows show each column.
constexpr ColumnWords kWords[] = {
    {"xt_bm", "bmbm", "部门编码"},
    {"xt_bm", "bmm", "部门名"},
    {"xt_bmzwjsx", "zwbm", "职务编码"},
    {"xt_user", "ygbh", "员工编号"},
    {"xt_user", "uname", "登录名"},
    {"xt_user", "hzm", "人员汉字名"},
    {"xt_user", "bmbm", "部门编码"},
    {"xt_user", "ssgzz", "职务编码"},
    {"xt_user", "gzfl", "工作类别"},
    {"gw_bmwjlb", "wjlxdm", "文件分类编码"},
    {"gw_bmwjlb", "wjlxmc", "分类名称"},
    {"gw_bmfl2", "bm", "文件分类编码"},
    {"gw_bmfl2", "bmnr", "分类名称"},
    {"gw_bmfl3", "bm", "文件分类编码"},
    {"gw_bmfl3", "bmnr", "分类名称"},
    {"gw_bmfl4", "bm", "文件分类编码"},
    {"gw_bmfl4", "bmnr", "分类名称"},
    {"gw_bmfl5", "bm", "文件分类编码"},
    {"gw_bmfl5", "bmnr", "分类名称"},
    {"gw_wjsx", "xlh", "文件序列号"},
    {"gw_wjsx", "wjm", "文件标题"},
    {"gw_wjsx", "cjrq", "创建日期"},
    {"gw_wjsx", "uname", "创建人"},
    {"gw_wjsx", "wjlb", "文件类别"},
    {"gw_wjsx", "mj", "文件密级"},
    {"gw_wjsx", "zynr", "主要内容"},
    {"gw_wjnr", "xlh", "文件序列号"},
    {"gw_wjnr", "fjh", "附件号"},
    {"gw_wjnr", "fjmc", "附件名称"},
    {"gw_wjnr", "cjr", "创建人"},
    {"gw_wjnr", "cjrq", "创建日期"},
    {"gw_wjnr", "glcx", "关联程序"},
    {"gw_czwjb", "xlh", "文件序列号"},
    {"gw_czwjb", "czwjxlh", "参照文号"},
    {"gw_wjsd", "xlh", "文件序列号"},
    {"gw_bmgjclx", "lxbm", "关键词类型"},
    {"gw_bmgjcbm", "gjcbm", "关键词编码"},
    {"gw_bmgjcbm", "gjcmc", "关键词名称"},
    {"gw_bmgjcbm", "gjcsjlx", "关键词类型"},
    {"gw_zhbmb", "gjcbm", "关键词编码"},
    {"gw_zhbmb", "bm", "编码"},
    {"gw_zhbmb", "bmnr", "编码内容"},
    {"gw_zhbmb", "bmsx", "编码顺序"},
    {"gw_bmgjcnr", "xlh", "文件序列号"},
    {"gw_bmgjcnr", "gjcbm", "关键词编码"},
    {"gw_bmgjcnr", "gjcnr_str", "关键词内容"},
    {"gw_bmwjlx", "wjlxdm", "外部程序代码"},
    {"gw_bmwjlx", "wjlxmc", "外部程序名称"},
    {"gw_bmwjlx", "glcx", "外部程序启动文件"},
    {"gw_bmwjlx", "lswj", "外部程序临时文件"},
    {"gw_bmwjlx", "bzhzm", "标准后缀名"},
    {"gw_wbwjmb", "wjlxdm", "外部程序代码"},
    {"gw_wbwjmb", "mbbm", "模板编码"},
    {"gw_wbwjmb", "mbmc", "模板名称"},
    {"gw_bmwjmj", "wjmjbm", "文件密级编码"},
    {"gw_bmwjmj", "wjmjmc", "文件密级名称"},
    {"gw_gdgjc", "wjlb", "文件分类编码"},
    {"gw_gdgjc", "gjcbm", "关键词编码"},
    {"gw_gdgjc", "sfbl", "是否必录项"},
    {"gw_gdgjc", "gjcsx", "关键词顺序"},
    {"gw_gdgjc", "lsgjc", "关键词内容"},
    {"gw_gdcstj", "flbm", "文件分类编码"},
    {"gw_gdcstj", "cstjbh", "传送途径编号"},
    {"gw_gdcstj", "jsrbh", "接收人"},
    {"gw_gdcstj", "tlsj", "容许停留时间"},
    {"gw_wjflkdyfw_bm", "wjflbm", "文件分类编码"},
    {"gw_wjflkdyfw_bm", "bmbm", "可调阅部门"},
    {"gw_wjflkdyfw_ry", "wjflbm", "文件分类编码"},
    {"gw_wjflkdyfw_ry", "ygbh", "可调阅人员"},
    {"gw_wjkdyfw_bm", "xlh", "文件序列号"},
    {"gw_wjkdyfw_bm", "bmbm", "可调阅部门"},
    {"gw_wjkdyfw_ry", "xlh", "文件序列号"},
    {"gw_wjkdyfw_ry", "ygbh", "可调阅人员"},
    {"gw_wjzt", "xlh", "文件序列号"},
    {"gw_wjzt", "cdxh", "传递序号"},
    {"gw_wjzt", "rybm", "发件人"},
    {"gw_wjzt", "fwrq", "发文日期"},
    {"gw_wjzt", "swrbm", "收件人"},
    {"gw_wjzt", "swrq", "收件日期"},
    {"gw_wjzt", "ywrq", "已阅日期"},
    {"gw_gdwj_cdqk", "xlh", "文件序列号"},
    {"gw_gdwj_cdqk", "cdxh", "传递序号"},
    {"gw_gdwj_cdqk", "rybm", "发件人"},
    {"gw_gdwj_cdqk", "fwrq", "发文日期"},
    {"gw_gdwj_cdqk", "swrbm", "收件人"},
    {"gw_gdwj_cdqk", "swrq", "收件日期"},
    {"gw_gdwj_cdqk", "ywrq", "已阅日期"},
    {"gw_rygx", "swrybm", "可发文对象"},
    {"gw_dzcx_sz", "bh", "查询编号"},
    {"gw_dzcx_sz", "cxmc", "查询名称"},
    {"gw_dzcx_sz", "cxfs", "查询方式"},
    {"gw_dzcx_sz", "fbtlx", "副标题类型"},
    {"gw_dzcx_sz", "zltlx", "左上角文字类型"},
    {"gw_dzcx_sz", "yltlx", "右上角文字类型"},
    {"gw_dzcx_sz", "bzr", "编制人"},
    {"gw_dzcx_sz", "bzrq", "编制日期"},
    {"gw_dzcx_sz", "xssx", "显示顺序"},
    {"gw_dzcx_xssz", "cxbh", "查询编号"},
    {"gw_dzcx_xssz", "xssxh", "显示顺序"},
    {"gw_dzcx_xssz", "xsnr", "列内容来源"},
    {"gw_dzcx_xssz", "xslm", "列标题名"},
    {"gw_dzcx_xssz", "xskd", "列宽度"},
    {"gw_dzcx_xssz", "lgs", "列格式"},
    {"gw_dzcx_xssz", "sfqh", "是否求和"},
    {"gw_dzcx_tjsz", "cxbh", "查询编号"},
    {"gw_dzcx_tjsz", "tjbh", "条件顺序号"},
    {"gw_dzcx_tjsz", "tjzdm", "条件字段名"},
    {"gw_dzcx_tjsz", "ysf", "条件运算符"},
    {"gw_dzcx_tjsz", "tjnr", "条件内容"},
    {"gw_dzcx_tjsz", "glysf", "关联符"},
    {"gw_dzcx_kdyfw_bm", "cxbh", "查询编号"},
    {"gw_dzcx_kdyfw_bm", "bmbm", "可调阅部门"},
    {"gw_dzcx_kdyfw_ry", "cxbh", "查询编号"},
    {"gw_dzcx_kdyfw_ry", "rybh", "可调阅人员"},
    {"gw_dzcx_zjgx", "xlh", "文件序列号"},
};

// "t.c" or "c" as words; `table` stands in where the text names no table.
std::string words_of(std::string_view qualified, std::string_view table) {
  // Splits at the first dot, so "gw_wjsx.wjm" is looked up as table gw_wjsx, column wjm, and the
  // table named in the text wins over the caller's `table`.
  const auto dot = qualified.find('.');
  if (dot == std::string_view::npos) return column_words(table, qualified);
  return column_words(qualified.substr(0, dot), qualified.substr(dot + 1));
}

// The columns a text names after `prefix`, separated by ", ", in words joined by "、"; "" when
// the text does not begin so.
std::string named_columns(const std::string& text, std::string_view prefix,
                          std::string_view table) {
  // A match further inside the text does not count. The empty result also covers a prefix with
  // nothing after it; worded_refusal answers both with a general phrase.
  if (text.rfind(prefix, 0) != 0) return "";
  std::string out;
  // A view into `text`, so the walk below copies nothing and relies on `text` staying unchanged
  // until the return.
  std::string_view rest = std::string_view(text).substr(prefix.size());
  while (!rest.empty()) {
    const auto comma = rest.find(", ");
    // For the last name `comma` is npos, and substr then takes everything that remains.
    std::string_view one = rest.substr(0, comma);
    // Only plain names: a detail of another form (the server's) is left to the engine's text.
    for (char c : one)
      if (!base::ident_char(c) && c != '.') return "";
    // "gw_wjnr.xlh, gw_wjnr.fjh" becomes "文件序列号、附件号". The separator goes in only once something
    // has been written, so none leads the list.
    out += (out.empty() ? "" : "、") + words_of(one, table);
    if (comma == std::string_view::npos) break;
    // Skips the comma and the blank after it, two characters; the addition is valid only because
    // npos has already left the loop.
    rest.remove_prefix(comma + 2);
  }
  return out;
}

// Turns the engines' width message into words with the limit taken from the text itself: "value
// too long for column gw_wjsx.wjm: at most 80 bytes" gives "文件标题太长：最多80个字节（一个汉字算两个）". Other
// wording gives just "内容太长", with no column or limit.
std::string too_long(const std::string& text, std::string_view table) {
  // Static, so the pattern is compiled on the first call only. A change to the engines' message
  // must be matched here, or the general phrase takes over.
  static const std::regex rule(
      R"(^value too long for column ([\w.]+): at most (\d+) (bytes|characters))");
  // The match holds iterators into `text`, not copies, so `text` has to outlive it.
  std::smatch m;
  if (!std::regex_search(text, m, rule)) return "内容太长";
  return words_of(m[1].str(), table) + "太长：最多" + m[2].str() +
         (m[3] == "bytes" ? "个字节（一个汉字算两个）" : "个字符");
}

}  // namespace

// Scans the table from the top and takes the first row where both names match. A column without a
// row comes back under its own name, so a new column still gives a usable message until a row is
// added for it.
std::string column_words(std::string_view table, std::string_view column) {
  for (const ColumnWords& w : kWords)
    if (base::iequal(table, w.table) && base::iequal(column, w.column)) return w.words;
  return std::string(column);
}

// Builds the message as the user's words, then "。", then the engine's text unchanged, so the
// technical detail is kept. `table` only helps where the text names a column without its table.
std::string worded_refusal(Refusal kind, std::string_view table, const std::string& engine_text) {
  // A width check is a check whose text the engines have already put in words of its own.
  if (kind == Refusal::check && engine_text.rfind("value too long", 0) == 0)
    kind = Refusal::too_long;
  std::string words;
  // There is no default: a new Refusal value needs a case of its own, otherwise `words` stays
  // empty and the message begins with "。".
  switch (kind) {
    case Refusal::none:
      // Returns at once, so the text gets neither words nor "。" in front.
      return engine_text;
    case Refusal::duplicate: {
      const std::string cols = named_columns(engine_text, "UNIQUE constraint failed: ", table);
      // For "UNIQUE constraint failed: xt_user.uname" this gives "已有登录名相同的记录，不能重复"; when no
      // columns can be read, the sentence leaves them out.
      words = cols.empty() ? "已有相同的记录，不能重复" : "已有" + cols + "相同的记录，不能重复";
      break;
    }
    case Refusal::missing: {
      const std::string cols = named_columns(engine_text, "NOT NULL constraint failed: ", table);
      words = (cols.empty() ? std::string("必须填写的内容") : cols) + "不能为空";
      break;
    }
    case Refusal::too_long:
      words = too_long(engine_text, table);
      break;
    case Refusal::check: {
      // What follows this prefix is a constraint's name, not necessarily a column's. It gets a
      // label only if it matches a column in the table above; otherwise the name itself appears in
      // the sentence.
      const std::string cols = named_columns(engine_text, "CHECK constraint failed: ", table);
      words = (cols.empty() ? std::string("内容") : cols) + "不符合数据库的规定";
      break;
    }
    // From here on the words are fixed: these refusals concern the connection, locks or storage
    // rather than a column, so neither `table` nor the engine text is searched.
    case Refusal::held:
      words = "数据正被其他用户修改，本次操作没有完成，请稍后再试";
      break;
    case Refusal::timeout:
      words = "等待其他用户释放数据的时间过长，本次操作没有完成，请稍后再试";
      break;
    case Refusal::lost:
      words = "与数据库服务器的连接已断开，尚未提交的修改已丢失，请重新登录";
      break;
    case Refusal::full:
      words = "磁盘已满，数据没有写入";
      break;
    case Refusal::read_only:
      words = "数据库是只读的，不能写入";
      break;
  }
  return words + "。" + engine_text;
}

// Words a refusal made before any statement runs, so there is no engine text to append; the
// English half is written here to keep the same shape as worded_refusal. For gw_wjsx and zynr it
// begins "主要内容含有空字符（NUL）".
std::string nul_refusal(std::string_view table, std::string_view column) {
  // With no column given the value is called simply "文本", and `table` is then not used.
  const std::string words = column.empty() ? "文本" : column_words(table, column);
  return words +
         "含有空字符（NUL），不能交给数据库。a text value holds a NUL byte, which the database "
         "cannot keep; nothing was run";
}

}  // namespace db

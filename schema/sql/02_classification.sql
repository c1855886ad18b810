-- The classification tree: level 1 in gw_bmwjlb, levels 2 to 5 in gw_bmfl2..gw_bmfl5. A
-- classification's full code is its parent's code followed by its three-digit level code.
-- Widths count bytes of the double-byte encoding: ASCII one, every other character two, so a
-- 20-wide name holds ten Chinese characters. Keys are unique, so two administrators handing
-- out the same code get a refusal instead of a duplicate.

-- Conventions of every schema file: char(n) columns are declared CHAR(n) and hold text as
-- given (no padding); a CHECK constraint named after the column refuses a longer value instead
-- of cutting it. Key columns are NOT NULL. Datetimes are ISO text 'YYYY-MM-DD HH:MM:SS', so
-- text order is time order. Decimals are DECIMAL(p,s): numeric affinity keeps comparisons and
-- sorting numeric, and the layer reads them back with the declared scale. Whole numbers are
-- INT, never INTEGER, so no key becomes an alias of the rowid that fills itself in.

CREATE TABLE gw_bmwjlb (
  wjlxdm CHAR(3)  NOT NULL,
  wjlxmc CHAR(20),
  kfxg   INT,
  gdrbh  CHAR(6),
  PRIMARY KEY (wjlxdm),
  CONSTRAINT wjlxdm CHECK (gbk_len(wjlxdm) <= 3),
  CONSTRAINT wjlxmc CHECK (gbk_len(wjlxmc) <= 20),
  CONSTRAINT gdrbh CHECK (gbk_len(gdrbh) <= 6)
);

CREATE TABLE gw_bmfl2 (
  sjbm  CHAR(3)   NOT NULL,
  bm    CHAR(3)   NOT NULL,
  bmnr  CHAR(200),
  gdrbh CHAR(6),
  PRIMARY KEY (sjbm, bm),
  CONSTRAINT sjbm CHECK (gbk_len(sjbm) <= 3),
  CONSTRAINT bm CHECK (gbk_len(bm) <= 3),
  CONSTRAINT bmnr CHECK (gbk_len(bmnr) <= 200),
  CONSTRAINT gdrbh CHECK (gbk_len(gdrbh) <= 6)
);

CREATE TABLE gw_bmfl3 (
  sjbm  CHAR(6)   NOT NULL,
  bm    CHAR(3)   NOT NULL,
  bmnr  CHAR(200),
  gdrbh CHAR(6),
  PRIMARY KEY (sjbm, bm),
  CONSTRAINT sjbm CHECK (gbk_len(sjbm) <= 6),
  CONSTRAINT bm CHECK (gbk_len(bm) <= 3),
  CONSTRAINT bmnr CHECK (gbk_len(bmnr) <= 200),
  CONSTRAINT gdrbh CHECK (gbk_len(gdrbh) <= 6)
);

CREATE TABLE gw_bmfl4 (
  sjbm  CHAR(9)   NOT NULL,
  bm    CHAR(3)   NOT NULL,
  bmnr  CHAR(200),
  gdrbh CHAR(6),
  PRIMARY KEY (sjbm, bm),
  CONSTRAINT sjbm CHECK (gbk_len(sjbm) <= 9),
  CONSTRAINT bm CHECK (gbk_len(bm) <= 3),
  CONSTRAINT bmnr CHECK (gbk_len(bmnr) <= 200),
  CONSTRAINT gdrbh CHECK (gbk_len(gdrbh) <= 6)
);

CREATE TABLE gw_bmfl5 (
  sjbm  CHAR(12)  NOT NULL,
  bm    CHAR(3)   NOT NULL,
  bmnr  CHAR(200),
  gdrbh CHAR(6),
  PRIMARY KEY (sjbm, bm),
  CONSTRAINT sjbm CHECK (gbk_len(sjbm) <= 12),
  CONSTRAINT bm CHECK (gbk_len(bm) <= 3),
  CONSTRAINT bmnr CHECK (gbk_len(bmnr) <= 200),
  CONSTRAINT gdrbh CHECK (gbk_len(gdrbh) <= 6)
);

-- The tree is read parent by parent, children in insertion order: an index on the parent code
-- alone holds them in exactly that order (it ends in the rowid), so neither a scan nor a sort.
CREATE INDEX gw_bmfl2_sjbm ON gw_bmfl2 (sjbm);
CREATE INDEX gw_bmfl3_sjbm ON gw_bmfl3 (sjbm);
CREATE INDEX gw_bmfl4_sjbm ON gw_bmfl4 (sjbm);
CREATE INDEX gw_bmfl5_sjbm ON gw_bmfl5 (sjbm);

-- What a classification carries besides its name: bound keywords (wjlb is the full code of the
-- binding node), the fixed routing path of a first-level classification, and its consult scope
-- by department and by person. Widths count characters.

-- Conventions of every schema file: char(n) columns are declared CHAR(n) and hold text as
-- given (no padding); a CHECK constraint named after the column refuses a longer value instead
-- of cutting it. Key columns are NOT NULL. Datetimes are ISO text 'YYYY-MM-DD HH:MM:SS', so
-- text order is time order. Decimals are DECIMAL(p,s): numeric affinity keeps comparisons and
-- sorting numeric, and the layer reads them back with the declared scale. Whole numbers are
-- INT, never INTEGER, so no key becomes an alias of the rowid that fills itself in.

CREATE TABLE gw_gdgjc (
  wjlb  CHAR(15) NOT NULL,
  gjcbm CHAR(5)  NOT NULL,
  sfbl  INT,
  gjcsx INT,
  lsgjc CHAR(40),
  PRIMARY KEY (gjcbm, wjlb),
  CONSTRAINT wjlb CHECK (char_len(wjlb) <= 15),
  CONSTRAINT gjcbm CHECK (char_len(gjcbm) <= 5),
  CONSTRAINT lsgjc CHECK (char_len(lsgjc) <= 40)
);

CREATE TABLE gw_gdcstj (
  flbm   CHAR(3) NOT NULL,
  cstjbh INT     NOT NULL,
  jsrbh  CHAR(6),
  tlsj   INT,
  PRIMARY KEY (flbm, cstjbh),
  CONSTRAINT flbm CHECK (char_len(flbm) <= 3),
  CONSTRAINT jsrbh CHECK (char_len(jsrbh) <= 6)
);

CREATE TABLE gw_wjflkdyfw_bm (
  wjflbm CHAR(15) NOT NULL,
  bmbm   CHAR(4)  NOT NULL,
  PRIMARY KEY (wjflbm, bmbm),
  CONSTRAINT wjflbm CHECK (char_len(wjflbm) <= 15),
  CONSTRAINT bmbm CHECK (char_len(bmbm) <= 4)
);

CREATE TABLE gw_wjflkdyfw_ry (
  wjflbm CHAR(15) NOT NULL,
  ygbh   CHAR(6)  NOT NULL,
  PRIMARY KEY (wjflbm, ygbh),
  CONSTRAINT wjflbm CHECK (char_len(wjflbm) <= 15),
  CONSTRAINT ygbh CHECK (char_len(ygbh) <= 6)
);

-- Code tables: external programs with their blank templates, the programs' templates, and
-- secrecy levels. Widths count characters. glcx, lswj and wbckm of gw_bmwjlx are never written
-- by the system: where a program lives is kept per machine in the registry.

-- Conventions of every schema file: char(n) columns are declared CHAR(n) and hold text as
-- given (no padding); a CHECK constraint named after the column refuses a longer value instead
-- of cutting it. Key columns are NOT NULL. Datetimes are ISO text 'YYYY-MM-DD HH:MM:SS', so
-- text order is time order. Decimals are DECIMAL(p,s): numeric affinity keeps comparisons and
-- sorting numeric, and the layer reads them back with the declared scale. Whole numbers are
-- INT, never INTEGER, so no key becomes an alias of the rowid that fills itself in.

CREATE TABLE gw_bmwjlx (
  wjlxdm CHAR(3)  NOT NULL,
  wjlxmc CHAR(20),
  bzhzm  CHAR(3),
  glcx   CHAR(99),
  lswj   CHAR(99),
  wbckm  CHAR(99),
  mbwj   BLOB,
  PRIMARY KEY (wjlxdm),
  CONSTRAINT wjlxdm CHECK (char_len(wjlxdm) <= 3),
  CONSTRAINT wjlxmc CHECK (char_len(wjlxmc) <= 20),
  CONSTRAINT bzhzm CHECK (char_len(bzhzm) <= 3),
  CONSTRAINT glcx CHECK (char_len(glcx) <= 99),
  CONSTRAINT lswj CHECK (char_len(lswj) <= 99),
  CONSTRAINT wbckm CHECK (char_len(wbckm) <= 99)
);

CREATE TABLE gw_wbwjmb (
  wjlxdm CHAR(3)  NOT NULL,
  mbbm   CHAR(3)  NOT NULL,
  mbmc   CHAR(50),
  mbnr   BLOB,
  PRIMARY KEY (wjlxdm, mbbm),
  CONSTRAINT wjlxdm CHECK (char_len(wjlxdm) <= 3),
  CONSTRAINT mbbm CHECK (char_len(mbbm) <= 3),
  CONSTRAINT mbmc CHECK (char_len(mbmc) <= 50)
);

CREATE TABLE gw_bmwjmj (
  wjmjbm CHAR(1)  NOT NULL,
  wjmjmc CHAR(20),
  PRIMARY KEY (wjmjbm),
  CONSTRAINT wjmjbm CHECK (char_len(wjmjbm) <= 1),
  CONSTRAINT wjmjmc CHECK (char_len(wjmjmc) <= 20)
);

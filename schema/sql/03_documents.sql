-- Documents, their attachments, their reference documents and their edit locks. Widths count
-- characters. A document is archived when gdr is not null. The edit lock of a document is a
-- row of gw_wjsd (no row: free); taking it is an INSERT, so of two sheets only one succeeds,
-- and deleting the document deletes its lock.

-- Conventions of every schema file: char(n) columns are declared CHAR(n) and hold text as
-- given (no padding); a CHECK constraint named after the column refuses a longer value instead
-- of cutting it. Key columns are NOT NULL. Datetimes are ISO text 'YYYY-MM-DD HH:MM:SS', so
-- text order is time order. Decimals are DECIMAL(p,s): numeric affinity keeps comparisons and
-- sorting numeric, and the layer reads them back with the declared scale. Whole numbers are
-- INT, never INTEGER, so no key becomes an alias of the rowid that fills itself in.

CREATE TABLE gw_wjsx (
  xlh    CHAR(10)  NOT NULL,
  swrbm  CHAR(6),
  swrq   DATETIME,
  wjm    CHAR(50),
  cjrq   DATETIME,
  uname  CHAR(6),
  sftlg  INT,
  wjlb   CHAR(15),
  tqgdr  CHAR(6),
  tqgdrd DATETIME,
  flbm   CHAR(15),
  gdr    CHAR(6),
  gdrq   DATETIME,
  mj     CHAR(1),
  zynr   CHAR(250),
  PRIMARY KEY (xlh),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT swrbm CHECK (char_len(swrbm) <= 6),
  CONSTRAINT wjm CHECK (char_len(wjm) <= 50),
  CONSTRAINT uname CHECK (char_len(uname) <= 6),
  CONSTRAINT wjlb CHECK (char_len(wjlb) <= 15),
  CONSTRAINT tqgdr CHECK (char_len(tqgdr) <= 6),
  CONSTRAINT flbm CHECK (char_len(flbm) <= 15),
  CONSTRAINT gdr CHECK (char_len(gdr) <= 6),
  CONSTRAINT mj CHECK (char_len(mj) <= 1),
  CONSTRAINT zynr CHECK (char_len(zynr) <= 250)
);

-- A classification's documents are listed in insertion order: by this index (it ends in the
-- rowid) a listing costs the documents it lists, not the whole table.
CREATE INDEX gw_wjsx_wjlb ON gw_wjsx (wjlb);

CREATE TABLE gw_wjnr (
  xlh  CHAR(10)  NOT NULL,
  fjh  CHAR(2)   NOT NULL,
  fjmc CHAR(50),
  cjr  CHAR(10),
  cjrq DATETIME,
  glcx CHAR(3),
  bz   CHAR(200),
  wjnr BLOB,
  PRIMARY KEY (xlh, fjh),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT fjh CHECK (char_len(fjh) <= 2),
  CONSTRAINT fjmc CHECK (char_len(fjmc) <= 50),
  CONSTRAINT cjr CHECK (char_len(cjr) <= 10),
  CONSTRAINT glcx CHECK (char_len(glcx) <= 3),
  CONSTRAINT bz CHECK (char_len(bz) <= 200)
);

CREATE TABLE gw_czwjb (
  xlh     CHAR(10) NOT NULL,
  czwjxlh CHAR(10) NOT NULL,
  PRIMARY KEY (xlh, czwjxlh),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT czwjxlh CHECK (char_len(czwjxlh) <= 10)
);

CREATE TABLE gw_wjsd (
  xlh CHAR(10) NOT NULL,
  PRIMARY KEY (xlh),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10)
);

CREATE TRIGGER gw_wjsx_delete_lock AFTER DELETE ON gw_wjsx
BEGIN
  DELETE FROM gw_wjsd WHERE xlh = old.xlh;
END;

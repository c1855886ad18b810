-- Keywords: their types, definitions, code lists, the values of each document, and the scratch
-- rows the keyword forms are built from. Widths count characters. Codes from '99900' up are
-- document attributes for the custom queries; bz names the gw_wjsx column. gw_gjc_zjgx2 has no
-- key: a keyword bound at two levels gives two rows. gw_gjc_zjgx holds no rows; its columns
-- only give the generated forms their types.

-- Conventions of every schema file: char(n) columns are declared CHAR(n) and hold text as
-- given (no padding); a CHECK constraint named after the column refuses a longer value instead
-- of cutting it. Key columns are NOT NULL. Datetimes are ISO text 'YYYY-MM-DD HH:MM:SS', so
-- text order is time order. Decimals are DECIMAL(p,s): numeric affinity keeps comparisons and
-- sorting numeric, and the layer reads them back with the declared scale. Whole numbers are
-- INT, never INTEGER, so no key becomes an alias of the rowid that fills itself in.

CREATE TABLE gw_bmgjclx (
  lxbm CHAR(4)  NOT NULL,
  lxmc CHAR(50),
  PRIMARY KEY (lxbm),
  CONSTRAINT lxbm CHECK (char_len(lxbm) <= 4),
  CONSTRAINT lxmc CHECK (char_len(lxmc) <= 50)
);

CREATE TABLE gw_bmgjcbm (
  gjcbm   CHAR(5)  NOT NULL,
  gjcmc   CHAR(50),
  gjcsjlx CHAR(4),
  bz      TEXT,
  PRIMARY KEY (gjcbm),
  CONSTRAINT gjcbm CHECK (char_len(gjcbm) <= 5),
  CONSTRAINT gjcmc CHECK (char_len(gjcmc) <= 50),
  CONSTRAINT gjcsjlx CHECK (char_len(gjcsjlx) <= 4)
);

CREATE TABLE gw_zhbmb (
  gjcbm CHAR(5)   NOT NULL,
  bm    CHAR(4)   NOT NULL,
  bmnr  CHAR(100),
  bmsx  INT,
  PRIMARY KEY (gjcbm, bm),
  CONSTRAINT gjcbm CHECK (char_len(gjcbm) <= 5),
  CONSTRAINT bm CHECK (char_len(bm) <= 4),
  CONSTRAINT bmnr CHECK (char_len(bmnr) <= 100)
);

CREATE TABLE gw_bmgjcnr (
  xlh            CHAR(10)      NOT NULL,
  gjcbm          CHAR(5)       NOT NULL,
  gjcnr_str      CHAR(80),
  gjcnr_money    DECIMAL(18,2),
  gjcnr_datetime DATETIME,
  PRIMARY KEY (xlh, gjcbm),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT gjcbm CHECK (char_len(gjcbm) <= 5),
  CONSTRAINT gjcnr_str CHECK (char_len(gjcnr_str) <= 80)
);

CREATE TABLE gw_gjc_zjgx2 (
  ygbh   CHAR(10),
  gjcbm  CHAR(5),
  gjchzm CHAR(40),
  gjclx  CHAR(4),
  nr_zf  CHAR(250),
  nr_rq  DATETIME,
  nr_sz  DECIMAL(18,3),
  bz     CHAR(10),
  sfbl   INT,
  gjcsx  INT,
  CONSTRAINT ygbh CHECK (char_len(ygbh) <= 10),
  CONSTRAINT gjcbm CHECK (char_len(gjcbm) <= 5),
  CONSTRAINT gjchzm CHECK (char_len(gjchzm) <= 40),
  CONSTRAINT gjclx CHECK (char_len(gjclx) <= 4),
  CONSTRAINT nr_zf CHECK (char_len(nr_zf) <= 250),
  CONSTRAINT bz CHECK (char_len(bz) <= 10)
);

CREATE TABLE gw_gjc_zjgx (
  sss CHAR(80),
  bbb CHAR(4),
  ddd DATETIME,
  nnn DECIMAL(18,2),
  CONSTRAINT sss CHECK (char_len(sss) <= 80),
  CONSTRAINT bbb CHECK (char_len(bbb) <= 4)
);

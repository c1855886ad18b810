-- Custom query definitions and their results, the stored contract with the modules that run
-- them: a header per query number (bh, cxbh elsewhere), display columns, conditions, run scope,
-- the compiled SQL pieces, and the result rows. Widths count characters; the pieces' texts have
-- no width.

-- Conventions of every schema file: char(n) columns are declared CHAR(n) and hold text as
-- given (no padding); a CHECK constraint named after the column refuses a longer value instead
-- of cutting it. Key columns are NOT NULL. Datetimes are ISO text 'YYYY-MM-DD HH:MM:SS', so
-- text order is time order. Decimals are DECIMAL(p,s): numeric affinity keeps comparisons and
-- sorting numeric, and the layer reads them back with the declared scale. Whole numbers are
-- INT, never INTEGER, so no key becomes an alias of the rowid that fills itself in.

CREATE TABLE gw_dzcx_sz (
  bh     INT       NOT NULL,
  cxmc   CHAR(100),
  cxfs   CHAR(1),
  jzrqzd CHAR(20),
  fbt    CHAR(80),
  zlt    CHAR(40),
  ylt    CHAR(40),
  fbtlx  CHAR(1),
  zltlx  CHAR(1),
  yltlx  CHAR(1),
  qdflf  CHAR(1),
  flbm   CHAR(15),
  bzr    CHAR(8),
  bzrq   DATETIME,
  xssx   INT,
  PRIMARY KEY (bh),
  CONSTRAINT cxmc CHECK (char_len(cxmc) <= 100),
  CONSTRAINT cxfs CHECK (char_len(cxfs) <= 1),
  CONSTRAINT jzrqzd CHECK (char_len(jzrqzd) <= 20),
  CONSTRAINT fbt CHECK (char_len(fbt) <= 80),
  CONSTRAINT zlt CHECK (char_len(zlt) <= 40),
  CONSTRAINT ylt CHECK (char_len(ylt) <= 40),
  CONSTRAINT fbtlx CHECK (char_len(fbtlx) <= 1),
  CONSTRAINT zltlx CHECK (char_len(zltlx) <= 1),
  CONSTRAINT yltlx CHECK (char_len(yltlx) <= 1),
  CONSTRAINT qdflf CHECK (char_len(qdflf) <= 1),
  CONSTRAINT flbm CHECK (char_len(flbm) <= 15),
  CONSTRAINT bzr CHECK (char_len(bzr) <= 8)
);

CREATE TABLE gw_dzcx_xssz (
  cxbh   INT      NOT NULL,
  xssxh  INT      NOT NULL,
  xsnr   CHAR(30),
  xslm   CHAR(20),
  xskd   INT,
  lgs    CHAR(20),
  sfqh   CHAR(1),
  xsllx  CHAR(2),
  jgbzdm CHAR(4),
  PRIMARY KEY (cxbh, xssxh),
  CONSTRAINT xsnr CHECK (char_len(xsnr) <= 30),
  CONSTRAINT xslm CHECK (char_len(xslm) <= 20),
  CONSTRAINT lgs CHECK (char_len(lgs) <= 20),
  CONSTRAINT sfqh CHECK (char_len(sfqh) <= 1),
  CONSTRAINT xsllx CHECK (char_len(xsllx) <= 2),
  CONSTRAINT jgbzdm CHECK (char_len(jgbzdm) <= 4)
);

CREATE TABLE gw_dzcx_tjsz (
  cxbh  INT       NOT NULL,
  tjbh  INT       NOT NULL,
  tjzdm CHAR(50),
  ysf   CHAR(10),
  tjnr  CHAR(100),
  glysf CHAR(3),
  tjlx  CHAR(1),
  PRIMARY KEY (cxbh, tjbh),
  CONSTRAINT tjzdm CHECK (char_len(tjzdm) <= 50),
  CONSTRAINT ysf CHECK (char_len(ysf) <= 10),
  CONSTRAINT tjnr CHECK (char_len(tjnr) <= 100),
  CONSTRAINT glysf CHECK (char_len(glysf) <= 3),
  CONSTRAINT tjlx CHECK (char_len(tjlx) <= 1)
);

CREATE TABLE gw_dzcx_kdyfw_bm (
  cxbh INT     NOT NULL,
  bmbm CHAR(4) NOT NULL,
  PRIMARY KEY (cxbh, bmbm),
  CONSTRAINT bmbm CHECK (char_len(bmbm) <= 4)
);

CREATE TABLE gw_dzcx_kdyfw_ry (
  cxbh INT     NOT NULL,
  rybh CHAR(6) NOT NULL,
  PRIMARY KEY (cxbh, rybh),
  CONSTRAINT rybh CHECK (char_len(rybh) <= 6)
);

CREATE TABLE gw_dzcx_select (
  cxbh   INT,
  ssb    CHAR(1),
  yjbh   INT,
  sqlnr  TEXT,
  dyjgzd TEXT,
  qhf    TEXT,
  bz     TEXT,
  CONSTRAINT ssb CHECK (char_len(ssb) <= 1)
);

CREATE TABLE gw_dzcx_where (
  cxbh INT,
  yjbh INT,
  yjnr TEXT,
  ssb  CHAR(1),
  ljc  TEXT,
  sxh  INT,
  CONSTRAINT ssb CHECK (char_len(ssb) <= 1)
);

CREATE TABLE gw_dzcx_zjgx (
  xlh CHAR(10)      NOT NULL,
  s1  CHAR(80),
  s2  CHAR(80),
  s3  CHAR(80),
  s4  CHAR(80),
  s5  CHAR(80),
  s6  CHAR(80),
  s7  CHAR(80),
  s8  CHAR(80),
  s9  CHAR(80),
  s10 CHAR(80),
  d1  DATETIME,
  d2  DATETIME,
  d3  DATETIME,
  d4  DATETIME,
  d5  DATETIME,
  m1  DECIMAL(18,4),
  m2  DECIMAL(18,4),
  m3  DECIMAL(18,4),
  m4  DECIMAL(18,4),
  m5  DECIMAL(18,4),
  m6  DECIMAL(18,4),
  m7  DECIMAL(18,4),
  m8  DECIMAL(18,4),
  m9  DECIMAL(18,4),
  m10 DECIMAL(18,4),
  PRIMARY KEY (xlh),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT s1 CHECK (char_len(s1) <= 80),
  CONSTRAINT s2 CHECK (char_len(s2) <= 80),
  CONSTRAINT s3 CHECK (char_len(s3) <= 80),
  CONSTRAINT s4 CHECK (char_len(s4) <= 80),
  CONSTRAINT s5 CHECK (char_len(s5) <= 80),
  CONSTRAINT s6 CHECK (char_len(s6) <= 80),
  CONSTRAINT s7 CHECK (char_len(s7) <= 80),
  CONSTRAINT s8 CHECK (char_len(s8) <= 80),
  CONSTRAINT s9 CHECK (char_len(s9) <= 80),
  CONSTRAINT s10 CHECK (char_len(s10) <= 80)
);

-- The suite's own tables: organisation, users and posts, system parameters, the systems and
-- modules of the suite, and the tables behind the log-in, the rights checks and the serial
-- numbers. Widths count characters.

-- Conventions of every schema file: char(n) columns are declared CHAR(n) and hold text as
-- given (no padding); a CHECK constraint named after the column refuses a longer value instead
-- of cutting it. Key columns are NOT NULL. Datetimes are ISO text 'YYYY-MM-DD HH:MM:SS', so
-- text order is time order. Decimals are DECIMAL(p,s): numeric affinity keeps comparisons and
-- sorting numeric, and the layer reads them back with the declared scale. Whole numbers are
-- INT, never INTEGER, so no key becomes an alias of the rowid that fills itself in.

-- Departments; ztbm is the organisation the department belongs to ('01').
CREATE TABLE xt_bm (
  bmbm CHAR(4)  NOT NULL,
  bmm  CHAR(40),
  ztbm CHAR(2),
  PRIMARY KEY (bmbm),
  CONSTRAINT bmbm CHECK (char_len(bmbm) <= 4),
  CONSTRAINT bmm CHECK (char_len(bmm) <= 40),
  CONSTRAINT ztbm CHECK (char_len(ztbm) <= 2)
);

-- Posts, each with the highest secrecy level its holders may read (a whole number as text).
CREATE TABLE xt_bmzwjsx (
  zwbm   CHAR(4)  NOT NULL,
  zwmc   CHAR(20),
  kywjmj CHAR(2),
  PRIMARY KEY (zwbm),
  CONSTRAINT zwbm CHECK (char_len(zwbm) <= 4),
  CONSTRAINT zwmc CHECK (char_len(zwmc) <= 20),
  CONSTRAINT kywjmj CHECK (char_len(kywjmj) <= 2)
);

-- Users: employee number, log-in name, name, department, post and work class ('manager' is
-- the administrator). mmhx is a salted crypt(3) hash of the password; a user without one cannot
-- log in. No password is ever stored in the clear.
CREATE TABLE xt_user (
  ygbh  CHAR(6)  NOT NULL,
  uname CHAR(8),
  hzm   CHAR(8),
  bmbm  CHAR(4),
  ssgzz CHAR(4),
  gzfl  CHAR(10),
  mmhx  TEXT,
  PRIMARY KEY (ygbh),
  UNIQUE (uname),
  CONSTRAINT ygbh CHECK (char_len(ygbh) <= 6),
  CONSTRAINT uname CHECK (char_len(uname) <= 8),
  CONSTRAINT hzm CHECK (char_len(hzm) <= 8),
  CONSTRAINT bmbm CHECK (char_len(bmbm) <= 4),
  CONSTRAINT ssgzz CHECK (char_len(ssgzz) <= 4),
  CONSTRAINT gzfl CHECK (char_len(gzfl) <= 10)
);

-- System parameters, one row per three-digit code.
CREATE TABLE xt_xtcssz (
  xtcsdm CHAR(3)   NOT NULL,
  hzm    CHAR(40),
  xtcsnr CHAR(100),
  PRIMARY KEY (xtcsdm),
  CONSTRAINT xtcsdm CHECK (char_len(xtcsdm) <= 3),
  CONSTRAINT hzm CHECK (char_len(hzm) <= 40),
  CONSTRAINT xtcsnr CHECK (char_len(xtcsnr) <= 100)
);

-- Systems of the suite.
CREATE TABLE xt_zxt (
  zxtm   CHAR(10) NOT NULL,
  zxthzm CHAR(40),
  PRIMARY KEY (zxtm),
  CONSTRAINT zxtm CHECK (char_len(zxtm) <= 10),
  CONSTRAINT zxthzm CHECK (char_len(zxthzm) <= 40)
);

-- Application modules of each system, with the number each is bound to (0 or null: none).
CREATE TABLE xt_mkm (
  zxtm   CHAR(10) NOT NULL,
  gnmm   CHAR(40),
  dyyym  CHAR(40) NOT NULL,
  xttxbh INT,
  PRIMARY KEY (zxtm, dyyym),
  CONSTRAINT zxtm CHECK (char_len(zxtm) <= 10),
  CONSTRAINT gnmm CHECK (char_len(gnmm) <= 40),
  CONSTRAINT dyyym CHECK (char_len(dyyym) <= 40)
);

-- Function rights. A row grants the function gndm ('i' add, 'd' delete, 's' save, 'f' consult
-- a template, 'p' read a file in as a template) on the sheet ckm ('*' for every sheet) to a
-- user (sqlx 'u', sqdx the log-in name) or to a work class (sqlx 'r', sqdx the class). The
-- administrator's class needs no rows; anything no row grants is refused.
CREATE TABLE xt_yhqx (
  sqlx CHAR(1)  NOT NULL,
  sqdx CHAR(20) NOT NULL,
  ckm  CHAR(40) NOT NULL,
  gndm CHAR(1)  NOT NULL,
  PRIMARY KEY (sqlx, sqdx, ckm, gndm),
  CONSTRAINT sqlx CHECK (char_len(sqlx) <= 1),
  CONSTRAINT sqdx CHECK (char_len(sqdx) <= 20),
  CONSTRAINT ckm CHECK (char_len(ckm) <= 40),
  CONSTRAINT gndm CHECK (char_len(gndm) <= 1)
);

-- Serial-number counters per kind ('w' documents): the last number handed out.
CREATE TABLE xt_djhcs (
  djlx CHAR(1) NOT NULL,
  dqxh INT,
  PRIMARY KEY (djlx),
  CONSTRAINT djlx CHECK (char_len(djlx) <= 1)
);

-- Result rows of the suite's general query; the auxiliary tools only empty it.
CREATE TABLE gw_zhjg (
  ygbh CHAR(6),
  xlh  CHAR(10),
  CONSTRAINT ygbh CHECK (char_len(ygbh) <= 6),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10)
);

-- Mail delegations: the principal wtrbh hands his internal mail to bwtrbh from ksrq until
-- jsrq (null: open-ended), both days included.
CREATE TABLE gw_nbyjlssq (
  wtrbh  CHAR(6)  NOT NULL,
  bwtrbh CHAR(6)  NOT NULL,
  ksrq   DATETIME NOT NULL,
  jsrq   DATETIME,
  PRIMARY KEY (wtrbh, bwtrbh, ksrq),
  CONSTRAINT wtrbh CHECK (char_len(wtrbh) <= 6),
  CONSTRAINT bwtrbh CHECK (char_len(bwtrbh) <= 6)
);

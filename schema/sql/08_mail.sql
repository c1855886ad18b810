-- Internal mail: the routing steps of documents in circulation (gw_wjzt) and of archived ones
-- (gw_gdwj_cdqk), copy recipients, replies, mailbox entries, and who may send to whom. A jsbz
-- below 1 means not yet received. Widths count characters.

-- Conventions of every schema file: char(n) columns are declared CHAR(n) and hold text as
-- given (no padding); a CHECK constraint named after the column refuses a longer value instead
-- of cutting it. Key columns are NOT NULL. Datetimes are ISO text 'YYYY-MM-DD HH:MM:SS', so
-- text order is time order. Decimals are DECIMAL(p,s): numeric affinity keeps comparisons and
-- sorting numeric, and the layer reads them back with the declared scale. Whole numbers are
-- INT, never INTEGER, so no key becomes an alias of the rowid that fills itself in.

CREATE TABLE gw_wjzt (
  xlh   CHAR(10)  NOT NULL,
  cdxh  INT       NOT NULL,
  rybm  CHAR(6),
  fwrq  DATETIME,
  swrbm CHAR(6),
  swrq  DATETIME,
  ywrq  DATETIME,
  dxx   CHAR(250),
  jsbz  INT,
  PRIMARY KEY (xlh, cdxh),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT rybm CHECK (char_len(rybm) <= 6),
  CONSTRAINT swrbm CHECK (char_len(swrbm) <= 6),
  CONSTRAINT dxx CHECK (char_len(dxx) <= 250)
);

CREATE TABLE gw_gdwj_cdqk (
  xlh   CHAR(10)  NOT NULL,
  cdxh  INT       NOT NULL,
  rybm  CHAR(6),
  fwrq  DATETIME,
  swrbm CHAR(6),
  swrq  DATETIME,
  ywrq  DATETIME,
  dxx   CHAR(250),
  jsbz  INT,
  PRIMARY KEY (xlh, cdxh),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT rybm CHECK (char_len(rybm) <= 6),
  CONSTRAINT swrbm CHECK (char_len(swrbm) <= 6),
  CONSTRAINT dxx CHECK (char_len(dxx) <= 250)
);

CREATE TABLE gw_wjcsdx (
  xlh   CHAR(10),
  csrbh CHAR(6),
  jsbz  INT,
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT csrbh CHECK (char_len(csrbh) <= 6)
);

CREATE TABLE gw_wjhfxx (
  xlh   CHAR(10),
  hfrbh CHAR(6),
  hfrq  DATETIME,
  hfnr  CHAR(250),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT hfrbh CHECK (char_len(hfrbh) <= 6),
  CONSTRAINT hfnr CHECK (char_len(hfnr) <= 250)
);

CREATE TABLE gw_mailbox_nb (
  xlh  CHAR(10),
  ygbh CHAR(6),
  jsrq DATETIME,
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT ygbh CHECK (char_len(ygbh) <= 6)
);

CREATE TABLE gw_rygx (
  fwrybm CHAR(6) NOT NULL,
  swrybm CHAR(6) NOT NULL,
  PRIMARY KEY (fwrybm, swrybm),
  CONSTRAINT fwrybm CHECK (char_len(fwrybm) <= 6),
  CONSTRAINT swrybm CHECK (char_len(swrybm) <= 6)
);

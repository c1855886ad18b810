-- The consult scope of single documents, by department and by person. A document with no row in
-- either table has no scope of its own. Widths count characters.

-- Conventions of every schema file: char(n) columns are declared CHAR(n) and hold text as
-- given (no padding); a CHECK constraint named after the column refuses a longer value instead
-- of cutting it. Key columns are NOT NULL. Datetimes are ISO text 'YYYY-MM-DD HH:MM:SS', so
-- text order is time order. Decimals are DECIMAL(p,s): numeric affinity keeps comparisons and
-- sorting numeric, and the layer reads them back with the declared scale. Whole numbers are
-- INT, never INTEGER, so no key becomes an alias of the rowid that fills itself in.

CREATE TABLE gw_wjkdyfw_bm (
  xlh  CHAR(10) NOT NULL,
  bmbm CHAR(4)  NOT NULL,
  PRIMARY KEY (xlh, bmbm),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT bmbm CHECK (char_len(bmbm) <= 4)
);

CREATE TABLE gw_wjkdyfw_ry (
  xlh  CHAR(10) NOT NULL,
  ygbh CHAR(6)  NOT NULL,
  PRIMARY KEY (xlh, ygbh),
  CONSTRAINT xlh CHECK (char_len(xlh) <= 10),
  CONSTRAINT ygbh CHECK (char_len(ygbh) <= 6)
);

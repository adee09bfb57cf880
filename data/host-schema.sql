-- The host's data file (bxhost.mda): the tables that belong to the host program Brixtel and that the
-- program reaches through the attached schema "host" (data::kHostSchema): host.parts, host.CutData.
-- Built by data/tools/mkcatalogue from this file and the TSV sources in data/host/.

-- The host's parts. Parts that come from the Marlevo catalogue have OwnerNr 32 and the same ID as the
-- catalogue row (bx32's Parts.ID); MID is the catalogue part number (Parts.Mid). UID is the host's
-- unique id, renumbered on request from the about box.
CREATE TABLE parts (
    ID       INTEGER PRIMARY KEY,
    Rem1     TEXT,
    UID      TEXT,
    MID      INTEGER,
    OwnerNr  INTEGER,
    Rem2     TEXT,
    Supplier TEXT,
    Stock    INTEGER
);
CREATE INDEX parts_OwnerNr ON parts (OwnerNr, UID);

-- The host's cut-data records (qrySelectCutData, parameter Nr). User is the material group, MaterialNr
-- the material number; the other fields are the engagement and cutting values in mm, m/min, kW, 1/min
-- and mm/min. The program writes them from the page's texts.
CREATE TABLE CutData (
    Nr         INTEGER PRIMARY KEY,
    PartID     INTEGER,
    User       INTEGER,
    MaterialNr INTEGER,
    ap         REAL,
    ae         REAL,
    DM         REAL,
    Teeth      REAL,
    Vc         REAL,
    fz         REAL,
    P          REAL,
    s          REAL,
    f          REAL,
    Remark     TEXT
);

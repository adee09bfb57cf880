-- The program's database (bx32.mda): every table behind the stored queries of data/storedqueries.cpp
--. Built by data/tools/mkcatalogue from this file and the TSV sources in data/tables/.
--
-- Conventions
-- * Language-dependent columns carry the language code as suffix: Name_83, Name1_44, ... One column per
--   language listed in Country; adding a language is adding its columns here and its rows to Resource.
-- * Grade-factor columns: HM1 ... HM20 (the twenty standard material groups) and HM30 (the user's own
--   group). A factor of 0 marks a grade unsuitable for that group; an empty factor is "not known".
-- * Booleans are INTEGER 0/1. Match codes (MatchC1, MatchC2, MatchM1) are whole numbers; the queries take
--   them as text parameters and SQLite's column affinity compares them as numbers.
-- * SortOrder columns give the order in which lists show rows (the first row is the default choice).
-- * Part ids: Parts.ID is the part id shared with the host (host.parts.ID, the command line's part ids,
--   grade rows' ID); Parts.Mid is the catalogue's own part number, passed as eight-digit text.
--
-- The host's tables (parts, CutData) are in the host's data file (host-schema.sql), attached to the
-- connection as schema "host"; HostDataFile names that file.

-- Foreign keys are declared for documentation and checked once by mkcatalogue (PRAGMA
-- foreign_key_check) after all rows are loaded; a violation fails the build.

-- Interface texts: one row per text id and language code.
CREATE TABLE Resource (
    ID          INTEGER NOT NULL,
    CountryCode TEXT    NOT NULL,
    Caption     TEXT,
    PRIMARY KEY (ID, CountryCode)
);

-- Languages offered by the language dialog (qryShowcountry), in list order.
CREATE TABLE Country (
    CountryCode INTEGER PRIMARY KEY,
    Description TEXT NOT NULL,
    SortOrder   INTEGER NOT NULL DEFAULT 0
);

-- Where the host's data file is: one row; a relative path is relative to this database's folder.
CREATE TABLE HostDataFile (
    Path TEXT NOT NULL
);

-- Operation tree of the milling, turning and drilling pages (operation picker, page operation buttons).
-- GroupID is the parent group (NULL for a page's root); UpperGroup 1 marks a group, 0 an operation.
CREATE TABLE GroupsMV (
    ID         INTEGER PRIMARY KEY,
    GroupID    INTEGER REFERENCES GroupsMV (ID),
    UpperGroup INTEGER NOT NULL DEFAULT 0,
    SortOrder  INTEGER NOT NULL DEFAULT 0,
    Name1_83   TEXT,
    Name2_83   TEXT,
    Name1_44   TEXT,
    Name2_44   TEXT,
    Pic        BLOB
);
CREATE INDEX GroupsMV_GroupID ON GroupsMV (GroupID, SortOrder);

-- Root operation group of each page (qryCategory): CatID = page index 0 milling, 1 turning, 2 drilling,
-- 3 thread turning.
CREATE TABLE Category (
    CatID     INTEGER NOT NULL,
    ID        INTEGER NOT NULL REFERENCES GroupsMV (ID),
    SortOrder INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (CatID, ID)
);

-- Tool families (milling cutter families, turning holder families): qryCutter, qryShortRem1,
-- qrySelectGuide. hm1 ... hm10: the family's mean chip-thickness series (mm); y0 rake angle (degrees);
-- Guide1/Guide2 name the easy-choice guides (table Guide) of the family.
CREATE TABLE ShortRem (
    ShortRemID INTEGER PRIMARY KEY,
    ShortRem1  TEXT NOT NULL,
    y0         REAL,
    ToolFact   REAL,
    hm1        REAL,
    hm2        REAL,
    hm3        REAL,
    hm4        REAL,
    hm5        REAL,
    hm6        REAL,
    hm7        REAL,
    hm8        REAL,
    hm9        REAL,
    hm10       REAL,
    Guide1     TEXT,
    Guide2     TEXT
);

-- Which families an operation offers (qryCutter), in list order.
CREATE TABLE ShortRemGroup (
    GroupID    INTEGER NOT NULL REFERENCES GroupsMV (ID),
    ShortRemID INTEGER NOT NULL REFERENCES ShortRem (ShortRemID),
    SortOrder  INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (GroupID, ShortRemID)
);

-- Catalogue parts of milling, turning and drilling: tool bodies, exchangeable heads, holders, drills
-- (rows with ShortRemID, or GroupID for drills) and inserts in their grades (rows with MatchM1 and
-- Sort: one row per insert designation and grade). Kind is informative: body, head, holder, drill,
-- insert.
CREATE TABLE Parts (
    ID         INTEGER PRIMARY KEY,          -- part id, shared with the host's parts
    Mid        INTEGER NOT NULL UNIQUE,      -- catalogue part number (eight-digit text in queries)
    Kind       TEXT,
    Rem1       TEXT,                         -- designation
    Sort       TEXT,                         -- grade name (inserts, heads, drills)
    ShortRemID INTEGER REFERENCES ShortRem (ShortRemID), -- family of a body, head or holder
    GroupID    INTEGER,                      -- drills: the operation (GroupsMV.ID) that lists them
    SortOrder  INTEGER NOT NULL DEFAULT 0,
    MatchC1    INTEGER,                      -- match code of the insert pocket (bodies, holders, drills)
    MatchC2    INTEGER,                      -- drills: match code of the centre insert
    MatchM1    INTEGER,                      -- inserts: the match code of the bodies they fit
    Dim        TEXT,                         -- turning holders: the dimension as the list shows it
    -- tool bodies (milling)
    CLength    REAL,                         -- maximum depth of cut / insert radius (milling); drills: depth
    Teeth      INTEGER,
    Following  REAL,
    ax         REAL,
    dmc        REAL,                         -- diameter (milling bodies, heads, drills)
    EngWidth   REAL,
    roundins   REAL,
    CMainArc   REAL,                         -- entering angle (degrees)
    -- grade rows (milling)
    MaxHM      INTEGER,
    SelHM      INTEGER,
    axjust     REAL,
    yjust      REAL,
    -- turning inserts
    Maxa       REAL,
    Relap      REAL,
    Start      INTEGER,
    Stop       INTEGER,
    y          REAL,                         -- rake angle (turning inserts, drills)
    CRadius    REAL,
    length     REAL,
    -- drills
    Masknr     INTEGER,
    -- turning easy choice: applications 1 to 9
    MV1        INTEGER,
    MV2        INTEGER,
    MV3        INTEGER,
    MV4        INTEGER,
    MV5        INTEGER,
    MV6        INTEGER,
    MV7        INTEGER,
    MV8        INTEGER,
    MV9        INTEGER
);
CREATE INDEX Parts_ShortRemID ON Parts (ShortRemID, SortOrder);
CREATE INDEX Parts_MatchM1 ON Parts (MatchM1, Rem1, SortOrder);
CREATE INDEX Parts_GroupID ON Parts (GroupID, SortOrder);
CREATE INDEX Parts_Rem1 ON Parts (Rem1);

-- Milling easy choice (qrySelectGuide1/2): one row per guide and material group.
CREATE TABLE Guide (
    Guide      TEXT    NOT NULL,
    matgroupid INTEGER NOT NULL,
    First      TEXT,
    SortFirst  TEXT,
    Difficult  TEXT,
    SortDiff   TEXT,
    Easy       TEXT,
    SortEasy   TEXT,
    PRIMARY KEY (Guide, matgroupid)
);

-- Grade tables: milling (SORT), turning (SORTTURNING), drilling (SORTDRILLING).
CREATE TABLE SORT (
    Sort TEXT PRIMARY KEY,
    HM1 REAL, HM2 REAL, HM3 REAL, HM4 REAL, HM5 REAL, HM6 REAL, HM7 REAL, HM8 REAL, HM9 REAL, HM10 REAL,
    HM11 REAL, HM12 REAL, HM13 REAL, HM14 REAL, HM15 REAL, HM16 REAL, HM17 REAL, HM18 REAL, HM19 REAL,
    HM20 REAL, HM30 REAL
);
CREATE TABLE SORTTURNING (
    Sort TEXT PRIMARY KEY,
    HM1 REAL, HM2 REAL, HM3 REAL, HM4 REAL, HM5 REAL, HM6 REAL, HM7 REAL, HM8 REAL, HM9 REAL, HM10 REAL,
    HM11 REAL, HM12 REAL, HM13 REAL, HM14 REAL, HM15 REAL, HM16 REAL, HM17 REAL, HM18 REAL, HM19 REAL,
    HM20 REAL, HM30 REAL
);
CREATE TABLE SORTDRILLING (
    Sort TEXT PRIMARY KEY,
    HM1 REAL, HM2 REAL, HM3 REAL, HM4 REAL, HM5 REAL, HM6 REAL, HM7 REAL, HM8 REAL, HM9 REAL, HM10 REAL,
    HM11 REAL, HM12 REAL, HM13 REAL, HM14 REAL, HM15 REAL, HM16 REAL, HM17 REAL, HM18 REAL, HM19 REAL,
    HM20 REAL, HM30 REAL
);

-- Workpiece material groups: 1 to 20 standard, 30 the user's own group (descuser "<Name>" while it is
-- undefined). v0/v0t/v0d base cutting speeds for milling/turning/drilling (m/min); kc11 (N/mm²) and mc
-- the Kienzle constants; z the chip-thickness exponent of drilling; matfakt, mfs, mfb and mfi<series>
-- material factors (drilling series 50, 52, 55, 555, 60, 70; insert drills by series and chip breaker).
-- basegroup: the group that group 30 took its factors from; it drills on that group's technology rows,
-- its cutting speed scaled by its own v0d over the base group's.
CREATE TABLE MatGroup (
    matgroupid     INTEGER PRIMARY KEY,
    descuser       TEXT,
    basegroup      INTEGER REFERENCES MatGroup (matgroupid),
    Name_83        TEXT,
    Description_83 TEXT,
    Name_44        TEXT,
    Description_44 TEXT,
    v0             REAL,
    v0t            REAL,
    v0d            REAL,
    kc11           REAL,
    mc             REAL,
    z              REAL,
    matfakt        REAL,
    mfs            REAL,
    mfb            REAL,
    mfi50          REAL,
    mfi52          REAL,
    mfi55          REAL,
    mfi555         REAL,
    mfi60          REAL,
    mfi70          REAL,
    mfi60Q1        REAL,                  -- insert drills of series 60 by chip breaker
    mfi60Q2        REAL
);

-- Materials with their designations in the nine systems. The row with the lowest SortOrder is the
-- group's default material. Group 99 holds materials that the search never offers.
CREATE TABLE Material (
    Nr         INTEGER PRIMARY KEY,
    matgroupid INTEGER NOT NULL,
    SortOrder  INTEGER NOT NULL DEFAULT 0,
    StNr       TEXT,
    DIN        TEXT,
    AFNOR      TEXT,
    BS         TEXT,
    UNI        TEXT,
    JIS        TEXT,
    SS         TEXT,
    UNS        TEXT,
    USA        TEXT
);
CREATE INDEX Material_matgroupid ON Material (matgroupid, SortOrder);

-- Turning feed steps (qrySelectFeed): feed per revolution (mm) of each step.
CREATE TABLE FeedStep (
    Step INTEGER PRIMARY KEY,
    Feed REAL NOT NULL
);

-- Drilling technology tables. TYP is "DW" and the drill series; BREAKER the chip breaker
-- ("-" for solid drills); a feed row covers the diameters DiamFrom <= D <= DiamTo (on a shared bound
-- the row with the greater DiamFrom wins); Sort the grade ("-" for solid drills).
CREATE TABLE DrillTechFeed (
    TYP      TEXT    NOT NULL,
    BREAKER  TEXT    NOT NULL,
    MatGrp   INTEGER NOT NULL,
    DiamFrom REAL    NOT NULL,
    DiamTo   REAL    NOT NULL,
    Feed     REAL,
    PRIMARY KEY (TYP, BREAKER, MatGrp, DiamFrom)
);
CREATE TABLE DrillTechVc (
    TYP    TEXT    NOT NULL,
    Sort   TEXT    NOT NULL,
    MatGrp INTEGER NOT NULL,
    Vc     REAL,
    PRIMARY KEY (TYP, Sort, MatGrp)
);

-- Drilling help grids, one row per entry and language.
CREATE TABLE DrillGradeHelp (
    Sort        TEXT    NOT NULL,
    CountryCode TEXT    NOT NULL,
    SortOrder   INTEGER NOT NULL DEFAULT 0,
    Caption     TEXT,
    PRIMARY KEY (Sort, CountryCode)
);
CREATE TABLE DrillChipHelp (
    ShortRem1   TEXT    NOT NULL,
    CountryCode TEXT    NOT NULL,
    SortOrder   INTEGER NOT NULL DEFAULT 0,
    Caption     TEXT,
    PRIMARY KEY (ShortRem1, CountryCode)
);

-- Thread turning.
-- Method pictures: one row per method code (ERT, ELT, ERA, ELA, NRT, NLT, NRA, NLA) and "QUOR".
CREATE TABLE ThreadMethod (
    MethodCode TEXT PRIMARY KEY,
    Picture    BLOB
);

-- Thread holders: CLength is the insert size they take, MatchC1 their match code.
CREATE TABLE ThreadHolder (
    ID        INTEGER PRIMARY KEY,
    Rem1      TEXT NOT NULL,
    MatchC1   INTEGER NOT NULL,
    CLength   REAL,
    SortOrder INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ThreadHolder_MatchC1 ON ThreadHolder (MatchC1, SortOrder);

-- Thread inserts in their grades: ThreadId the thread-type number ("1" to "9"), Pos3 the side ("E"
-- external, "N" internal), Pos4 the hand ("R", "L"); MatchM1 the holders' match code; CLength the
-- profile depth; DMMin/DMMax the pitch (range; DMMax 0 for a one-pitch insert); CRadius nose radius;
-- CArc profile angle; zmax/zmin threads per inch of a range insert.
CREATE TABLE ThreadInsert (
    ID        INTEGER PRIMARY KEY,
    Rem1      TEXT NOT NULL,
    Sort      TEXT,
    MatchM1   INTEGER NOT NULL,
    ThreadId  INTEGER NOT NULL,
    Pos3      TEXT NOT NULL,
    Pos4      TEXT NOT NULL,
    CLength   REAL,
    DMMin     REAL,
    DMMax     REAL,
    CRadius   REAL,
    CArc      REAL,
    zmax      REAL,
    zmin      REAL,
    SortOrder INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ThreadInsert_Search ON ThreadInsert (ThreadId, Pos3, Pos4, MatchM1);
CREATE INDEX ThreadInsert_Rem1 ON ThreadInsert (Rem1, SortOrder);

-- Thread grade factor by grade number (1 to 8) and material group (1 to 17).
CREATE TABLE ThreadGradeFactor (
    SortNr INTEGER NOT NULL,
    MatGrp INTEGER NOT NULL,
    Hmfakt REAL,
    PRIMARY KEY (SortNr, MatGrp)
);

-- Thread material factor (cutting speed in m/min for a grade factor of 1) by material group.
CREATE TABLE ThreadMatFactor (
    MfaktID INTEGER PRIMARY KEY,
    Mfakt   REAL
);

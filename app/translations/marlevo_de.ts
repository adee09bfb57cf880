<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>OwnText</name>
    <message>
        <source>Invalid procedure call or argument (%1)</source>
        <translation>Ungültiger Prozeduraufruf oder ungültiges Argument (%1)</translation>
    </message>
    <message>
        <source>Invalid use of Null</source>
        <translation>Unzulässige Verwendung von Null</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division durch Null</translation>
    </message>
    <message>
        <source>square root of %1</source>
        <translation>Quadratwurzel aus %1</translation>
    </message>
    <message>
        <source>power of %1</source>
        <translation>Potenz von %1</translation>
    </message>
    <message>
        <source>logarithm of %1</source>
        <translation>Logarithmus von %1</translation>
    </message>
    <message>
        <source>Could not find file</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Not a valid path</source>
        <translation>Kein gültiger Pfad</translation>
    </message>
    <message>
        <source>Database error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>No current record.</source>
        <translation>Kein aktueller Datensatz.</translation>
    </message>
    <message>
        <source>Item not found in this collection.</source>
        <translation>Element in dieser Auflistung nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot update. Database or object is read-only.</source>
        <translation>Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Typen unverträglich</translation>
    </message>
    <message>
        <source>Object invalid or no longer set.</source>
        <translation>Objekt ungültig oder nicht mehr festgelegt.</translation>
    </message>
    <message>
        <source>no edit in progress</source>
        <translation>keine Bearbeitung begonnen</translation>
    </message>
    <message>
        <source>no current index</source>
        <translation>kein aktueller Index</translation>
    </message>
    <message>
        <source>The host file %1 cannot be found.</source>
        <translation>Die Host-Datei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The host file %1 is in use by another program.</source>
        <translation>Die Host-Datei %1 wird von einem anderen Programm verwendet.</translation>
    </message>
    <message>
        <source>The host file %1 is damaged or is not a database.</source>
        <translation>Die Host-Datei %1 ist beschädigt oder keine Datenbank.</translation>
    </message>
    <message>
        <source>The host file %1 is empty or is not a database.</source>
        <translation>Die Host-Datei %1 ist leer oder keine Datenbank.</translation>
    </message>
    <message>
        <source>The host file %1 is not writable.</source>
        <translation>Die Host-Datei %1 ist nicht beschreibbar.</translation>
    </message>
    <message>
        <source>The host file %1 cannot be opened: %2</source>
        <translation>Die Host-Datei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Speicher</translation>
    </message>
    <message>
        <source>another copy of the program has held the lock file %1 for %2 seconds</source>
        <translation>eine andere Kopie des Programms hält die Sperrdatei %1 seit %2 Sekunden</translation>
    </message>
    <message>
        <source>the lock file %1 cannot be used: %2</source>
        <translation>die Sperrdatei %1 ist nicht verwendbar: %2</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>die Datei ist nicht lesbar</translation>
    </message>
    <message>
        <source>the file would grow past %1 bytes</source>
        <translation>die Datei würde größer als %1 Bytes</translation>
    </message>
    <message>
        <source>the file could not be written: %1</source>
        <translation>die Datei konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The settings could not be saved in %1 (%2).</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden (%2).</translation>
    </message>
    <message>
        <source>Control array element &apos;%1&apos; doesn&apos;t exist</source>
        <translation>Steuerelementfeld-Element &apos;%1&apos; existiert nicht</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Index außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>Invalid Row value</source>
        <translation>Ungültiger Wert für Row</translation>
    </message>
    <message>
        <source>Invalid Col value</source>
        <translation>Ungültiger Wert für Col</translation>
    </message>
    <message>
        <source>Invalid FixedRows value</source>
        <translation>Ungültiger Wert für FixedRows</translation>
    </message>
    <message>
        <source>Invalid FixedCols value</source>
        <translation>Ungültiger Wert für FixedCols</translation>
    </message>
    <message>
        <source>Cannot remove a fixed row</source>
        <translation>Eine feste Zeile kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Ungültiger Eigenschaftswert</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Ungültiger Prozeduraufruf oder ungültiges Argument</translation>
    </message>
    <message>
        <source>relative feed %1 %</source>
        <translation>relativer Vorschub %1 %</translation>
    </message>
    <message>
        <source>relative speed %1 %</source>
        <translation>relative Schnittgeschwindigkeit %1 %</translation>
    </message>
    <message>
        <source>teeth %1</source>
        <translation>Zähne %1</translation>
    </message>
    <message>
        <source>Default chip thickness row %1 beyond the %2 result rows</source>
        <translation>Vorgabezeile %1 der Spanungsdicke liegt hinter den %2 Ergebniszeilen</translation>
    </message>
    <message>
        <source>The milling page is not loaded</source>
        <translation>Die Seite Fräsen ist nicht geladen</translation>
    </message>
    <message>
        <source>%1 of %2 % is beyond -100 % to 100 %</source>
        <translation>%1 von %2 % liegt außerhalb von -100 % bis 100 %</translation>
    </message>
    <message>
        <source>Relative feed</source>
        <translation>Relativer Vorschub</translation>
    </message>
    <message>
        <source>Relative speed</source>
        <translation>Relative Schnittgeschwindigkeit</translation>
    </message>
    <message>
        <source>diameter of %1 mm</source>
        <translation>Durchmesser von %1 mm</translation>
    </message>
    <message>
        <source>The turning page is not loaded</source>
        <translation>Die Seite Drehen ist nicht geladen</translation>
    </message>
    <message>
        <source>Relative feed %1 %</source>
        <translation>Relativer Vorschub %1 %</translation>
    </message>
    <message>
        <source>Relative speed %1 %</source>
        <translation>Relative Schnittgeschwindigkeit %1 %</translation>
    </message>
    <message>
        <source>The drilling page is not loaded</source>
        <translation>Die Seite Bohren ist nicht geladen</translation>
    </message>
    <message>
        <source>Object required</source>
        <translation>Objekt erforderlich</translation>
    </message>
    <message>
        <source>The thread page is not loaded</source>
        <translation>Die Seite Gewindedrehen ist nicht geladen</translation>
    </message>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>Objektvariable oder With-Blockvariable nicht festgelegt</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>Es ist kein Drucker installiert.</translation>
    </message>
    <message>
        <source>The printer cannot be used.</source>
        <translation>Der Drucker kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The report file %1 cannot be written: %2</source>
        <translation>Die Berichtsdatei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The printer cannot start a new page.</source>
        <translation>Der Drucker kann keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>The printer cannot be opened.</source>
        <translation>Der Drucker kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The printed report could not be completed.</source>
        <translation>Der gedruckte Bericht konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Control not found: %1</source>
        <translation>Steuerelement nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Control has no text: %1</source>
        <translation>Steuerelement hat keinen Text: %1</translation>
    </message>
    <message>
        <source>Control is no grid: %1</source>
        <translation>Steuerelement ist kein Raster: %1</translation>
    </message>
    <message>
        <source>Where is BX32.MDA?</source>
        <translation>Wo ist BX32.MDA?</translation>
    </message>
    <message>
        <source>Database (*.mda)</source>
        <translation>Datenbank (*.mda)</translation>
    </message>
    <message>
        <source>Please specify database path to run the program.</source>
        <translation>Bitte geben Sie den Pfad der Datenbank an, um das Programm auszuführen.</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>There are no calculations.</source>
        <translation>Es liegen keine Berechnungen vor.</translation>
    </message>
    <message>
        <source>Error in ThrSetSearchParameters. </source>
        <translation>Fehler in ThrSetSearchParameters. </translation>
    </message>
    <message>
        <source>Error in sub ThrUpdateLst. </source>
        <translation>Fehler in der Prozedur ThrUpdateLst. </translation>
    </message>
    <message>
        <source>Error in ThrUpdateLstCutter. </source>
        <translation>Fehler in ThrUpdateLstCutter. </translation>
    </message>
    <message>
        <source>Error in ThrUpdateLstDimension. </source>
        <translation>Fehler in ThrUpdateLstDimension. </translation>
    </message>
    <message>
        <source>Error in input: </source>
        <translation>Fehler in der Eingabe: </translation>
    </message>
    <message>
        <source>The host file %1 does not hold the host&apos;s tables.</source>
        <translation>Die Host-Datei %1 enthält die Tabellen des Hosts nicht.</translation>
    </message>
    <message>
        <source>The host file %1 was replaced by another file while it was written.</source>
        <translation>Die Host-Datei %1 wurde beim Schreiben durch eine andere Datei ersetzt.</translation>
    </message>
    <message>
        <source>the folder could not be flushed to the disk: %1</source>
        <translation>der Ordner konnte nicht auf den Datenträger geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The settings were saved in %1 but may not survive a power failure (%2).</source>
        <translation>Die Einstellungen wurden in %1 gespeichert, überstehen aber einen Stromausfall möglicherweise nicht (%2).</translation>
    </message>
    <message>
        <source>No drilling feed for material group %1 and this drill.</source>
        <translation>Kein Vorschub zum Bohren für die Werkstoffgruppe %1 und diesen Bohrer.</translation>
    </message>
    <message>
        <source>No drilling speed for material group %1 and this drill.</source>
        <translation>Keine Schnittgeschwindigkeit zum Bohren für die Werkstoffgruppe %1 und diesen Bohrer.</translation>
    </message>
    <message>
        <source>Nothing was handed over; the host&apos;s record is unchanged.</source>
        <translation>Es wurde nichts übergeben; der Datensatz des Hosts ist unverändert.</translation>
    </message>
    <message>
        <source>This page shows no results.</source>
        <translation>Diese Seite zeigt keine Ergebnisse.</translation>
    </message>
    <message>
        <source>No results could be calculated for the values entered.</source>
        <translation>Für die eingegebenen Werte konnten keine Ergebnisse berechnet werden.</translation>
    </message>
    <message>
        <source>Nothing was printed.</source>
        <translation>Es wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>The report file %1 was not changed.</source>
        <translation>Die Berichtsdatei %1 wurde nicht geändert.</translation>
    </message>
</context>
</TS>

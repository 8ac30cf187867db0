<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Quorlen</source>
        <translation>Über Quorlen</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>© 2026 Quorlen Darts Scorer developers</source>
        <translation>© 2026 die Entwickler von Quorlen Darts Scorer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>AveragePlot</name>
    <message>
        <source>Avg</source>
        <translation>Ø</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Matches</translation>
    </message>
</context>
<context>
    <name>BotMode</name>
    <message>
        <source>Beginner</source>
        <translation>Anfänger</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Fortgeschritten</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erfahren</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Experte</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Profi</translation>
    </message>
</context>
<context>
    <name>BotModeDropdown</name>
    <message>
        <source>Avg: %1</source>
        <translation>Ø: %1</translation>
    </message>
    <message>
        <source>Select BOT Skill Level</source>
        <translation>Stärke des BOTs wählen</translation>
    </message>
</context>
<context>
    <name>BustDialog</name>
    <message>
        <source>BUST</source>
        <translation>BUST</translation>
    </message>
    <message>
        <source>%1 has bust.
%2 to throw.</source>
        <translation>%1 hat überworfen.
%2 ist am Wurf.</translation>
    </message>
</context>
<context>
    <name>CustomizeMatchDialog</name>
    <message>
        <source>Customize Match</source>
        <translation>Match anpassen</translation>
    </message>
    <message>
        <source>First to (Legs)</source>
        <translation>First to (Legs)</translation>
    </message>
    <message>
        <source>Best of (Sets)</source>
        <translation>Best of (Sets)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
</context>
<context>
    <name>EndMatchDialog</name>
    <message>
        <source>End Match?</source>
        <translation>Match beenden?</translation>
    </message>
    <message>
        <source>Are you sure you want to end the match?</source>
        <translation>Soll das Match wirklich beendet werden?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>End Match</source>
        <translation>Match beenden</translation>
    </message>
</context>
<context>
    <name>ExportProgress</name>
    <message>
        <source>Exporting Matches…</source>
        <translation>Matches werden exportiert…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FavoritesController</name>
    <message>
        <source>No saved favorites found.</source>
        <translation>Keine gespeicherten Favoriten gefunden.</translation>
    </message>
    <message>
        <source>Saved favorites could not be read.</source>
        <translation>Gespeicherte Favoriten konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Favorite not saved: saved favorites could not be read.</source>
        <translation>Favorit nicht gespeichert: Gespeicherte Favoriten konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Favorite could not be saved.</source>
        <translation>Favorit konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Favorites could not be updated.</source>
        <translation>Favoriten konnten nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Favorite &quot;</source>
        <extracomment>The favourite&apos;s name stands between these two texts: Favorite &quot;name&quot; saved!</extracomment>
        <translation>Favorit „</translation>
    </message>
    <message>
        <source>&quot; saved!</source>
        <translation>“ gespeichert!</translation>
    </message>
</context>
<context>
    <name>GameState</name>
    <message>
        <source>Player %1</source>
        <extracomment>The name a player has until one is typed in; %1 is 1 or 2</extracomment>
        <translation>Spieler %1</translation>
    </message>
</context>
<context>
    <name>HistoryScreen</name>
    <message>
        <source>MMM d, yyyy  h:mm AP</source>
        <translation>d. MMM yyyy  HH:mm</translation>
    </message>
    <message>
        <source>Avg %1 · %2</source>
        <translation>Ø %1 · %2</translation>
    </message>
    <message>
        <source>Match History</source>
        <translation>Match-Verlauf</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>CSV exportieren…</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>No matches yet.</source>
        <translation>Noch keine Matches.</translation>
    </message>
    <message>
        <source>Delete Match?</source>
        <translation>Match löschen?</translation>
    </message>
    <message>
        <source>It cannot be brought back.</source>
        <translation>Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Match could not be deleted.</source>
        <translation>Match konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Match could not be read.</source>
        <translation>Match konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Matches exported.</source>
        <translation>Matches exportiert.</translation>
    </message>
    <message>
        <source>Matches could not be exported.</source>
        <translation>Matches konnten nicht exportiert werden.</translation>
    </message>
</context>
<context>
    <name>InvalidScoreDialog</name>
    <message>
        <source>Invalid Score</source>
        <translation>Ungültige Punktzahl</translation>
    </message>
    <message>
        <source>Maximum Score is 180
Please Re-Enter Score</source>
        <translation>Höchstens 180 Punkte
Bitte neu eingeben</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>LoadFavoriteDialog</name>
    <message>
        <source>Load Favorite</source>
        <translation>Favorit laden</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MatchFormat</name>
    <message>
        <source>Continuous Play</source>
        <translation>Endlos spielen</translation>
    </message>
    <message>
        <source>Best of 1 Set (3 Legs/Set)</source>
        <translation>Best of 1 Set (3 Legs/Set)</translation>
    </message>
    <message>
        <source>Best of 3 Sets (3 Legs/Set)</source>
        <translation>Best of 3 Sets (3 Legs/Set)</translation>
    </message>
    <message>
        <source>Best of 5 Sets (3 Legs/Set)</source>
        <translation>Best of 5 Sets (3 Legs/Set)</translation>
    </message>
    <message>
        <source>First to 5 Legs</source>
        <translation>First to 5 Legs</translation>
    </message>
    <message>
        <source>First to 7 Legs</source>
        <translation>First to 7 Legs</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Anpassen...</translation>
    </message>
</context>
<context>
    <name>MatchHistory</name>
    <message>
        <source>Best of 1 Set</source>
        <translation>Best of 1 Set</translation>
    </message>
    <message>
        <source>Best of %1 Sets</source>
        <translation>Best of %1 Sets</translation>
    </message>
    <message>
        <source>First to %1 Legs</source>
        <translation>First to %1 Legs</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Endlos</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>nicht beendet</translation>
    </message>
    <message>
        <source>%1–%2 Sets</source>
        <translation>%1–%2 Sets</translation>
    </message>
    <message>
        <source>%1–%2 Legs</source>
        <translation>%1–%2 Legs</translation>
    </message>
</context>
<context>
    <name>MatchHistoryKeeper</name>
    <message>
        <source>Match history is not available.</source>
        <translation>Der Match-Verlauf ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Match could not be saved.</source>
        <translation>Match konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>MatchStatistics</name>
    <message>
        <source>N/A</source>
        <translation>–</translation>
    </message>
    <message>
        <source>Game Average</source>
        <translation>Leg-Schnitt</translation>
    </message>
    <message>
        <source>Match Average</source>
        <translation>Match-Schnitt</translation>
    </message>
    <message>
        <source>Highest Score</source>
        <translation>Höchste Aufnahme</translation>
    </message>
    <message>
        <source>Highest Finish</source>
        <translation>Höchstes Finish</translation>
    </message>
    <message>
        <source>First 9 Avg</source>
        <translation>First-9-Schnitt</translation>
    </message>
</context>
<context>
    <name>MyApp</name>
    <message>
        <source>The language could not be loaded.</source>
        <translation>Die Sprache konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>The language could not be saved.</source>
        <translation>Die Sprache konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>PageChrome</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>PlayersScreen</name>
    <message>
        <source>%1 played · %2 won · Avg %3</source>
        <translation>%1 gespielt · %2 gewonnen · Ø %3</translation>
    </message>
    <message>
        <source>%1 darts</source>
        <translation>%1 Darts</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>–</translation>
    </message>
    <message>
        <source>Best leg %1 · Highest finish %2 · 180s: %3</source>
        <translation>Bestes Leg %1 · Höchstes Finish %2 · 180er: %3</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>No players yet.</source>
        <translation>Noch keine Spieler.</translation>
    </message>
</context>
<context>
    <name>PresetNaming</name>
    <message>
        <source>Best of %1 Sets</source>
        <translation>Best of %1 Sets</translation>
    </message>
    <message>
        <source>First to %1 Legs</source>
        <translation>First to %1 Legs</translation>
    </message>
    <message>
        <source>%1 Continuous</source>
        <translation>%1 endlos</translation>
    </message>
    <message>
        <source>%1 vs. %2 (%3)</source>
        <extracomment>A favourite&apos;s name as first offered: &quot;Anna vs. Ben (First to 5 Legs)&quot;</extracomment>
        <translation>%1 vs. %2 (%3)</translation>
    </message>
</context>
<context>
    <name>RemoveTurnsDialog</name>
    <message>
        <source>Remove Turns?</source>
        <translation>Aufnahmen entfernen?</translation>
    </message>
    <message>
        <source>1 turn after it will be removed.</source>
        <translation>1 Aufnahme danach wird entfernt.</translation>
    </message>
    <message>
        <source>%1 turns after it will be removed.</source>
        <translation>%1 Aufnahmen danach werden entfernt.</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>ResumePrompt</name>
    <message>
        <source>Legs %1–%2</source>
        <translation>Legs %1–%2</translation>
    </message>
    <message>
        <source>Sets %1–%2 · </source>
        <translation>Sets %1–%2 · </translation>
    </message>
    <message>
        <source>Resume Match?</source>
        <translation>Match fortsetzen?</translation>
    </message>
    <message>
        <source>New Match</source>
        <translation>Neues Match</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
</context>
<context>
    <name>SaveFavoriteDialog</name>
    <message>
        <source>Save Favorite</source>
        <translation>Favorit speichern</translation>
    </message>
    <message>
        <source>Favorite Name</source>
        <translation>Name des Favoriten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>StatisticsScreen</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Game Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Re-Match</source>
        <translation>Revanche</translation>
    </message>
    <message>
        <source>Exit Quorlen</source>
        <translation>Quorlen beenden</translation>
    </message>
</context>
<context>
    <name>TopBar</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
</context>
</TS>

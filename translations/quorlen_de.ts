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
    <name>BotModeBadge</name>
    <message>
        <source>Beg</source>
        <comment>short for the level Beginner</comment>
        <translation>Anf</translation>
    </message>
    <message>
        <source>Int</source>
        <comment>short for the level Intermediate</comment>
        <translation>Fort</translation>
    </message>
    <message>
        <source>Adv</source>
        <comment>short for the level Advanced</comment>
        <translation>Erf</translation>
    </message>
    <message>
        <source>Exp</source>
        <comment>short for the level Expert</comment>
        <translation>Exp</translation>
    </message>
    <message>
        <source>Pro</source>
        <comment>short for the level Professional</comment>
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
    <name>Caller</name>
    <message>
        <source>The caller is not available.</source>
        <translation>Der Caller ist nicht verfügbar.</translation>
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
    <name>GameScreen</name>
    <message>
        <source>Score entry</source>
        <translation>Punkteeingabe</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Enter Score</source>
        <extracomment>The button that books the keyed points of a turn.</extracomment>
        <translation>Punkte eingeben</translation>
    </message>
    <message>
        <source>Bot is throwing...</source>
        <translation>Der BOT wirft...</translation>
    </message>
    <message>
        <source>Correct turn %1 of %2: %3</source>
        <extracomment>%1 counts the player&apos;s turns within the leg, %2 is the player&apos;s name, %3 the points as keyed then.</extracomment>
        <translation>Aufnahme %1 von %2 korrigieren: %3</translation>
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
    <message>
        <source> vs </source>
        <translation> vs. </translation>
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
    <name>Keypad</name>
    <message>
        <source>Clear</source>
        <comment>keypad key that clears the keyed score</comment>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Backspace</source>
        <comment>keypad key that takes back the last digit</comment>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Key %1</source>
        <comment>keypad key with a digit</comment>
        <translation>Taste %1</translation>
    </message>
    <message>
        <source>CLR</source>
        <comment>face of the keypad key that clears the keyed score</comment>
        <translation>CLR</translation>
    </message>
</context>
<context>
    <name>LegWinnerDialog</name>
    <message>
        <source>%1 wins the Set!</source>
        <translation>%1 gewinnt das Set!</translation>
    </message>
    <message>
        <source>%1 wins Leg!</source>
        <translation>%1 gewinnt das Leg!</translation>
    </message>
    <message>
        <source>%1 to throw first.</source>
        <translation>%1 hat den Anwurf.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Correct</source>
        <comment>button: put the winning turn right</comment>
        <translation>Korrigieren</translation>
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
    <message numerus="yes">
        <source>Best of %n Sets</source>
        <translation>
            <numerusform>Best of %n Set</numerusform>
            <numerusform>Best of %n Sets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>First to %n Legs</source>
        <translation>
            <numerusform>First to %n Leg</numerusform>
            <numerusform>First to %n Legs</numerusform>
        </translation>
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
    <name>MatchOverDialog</name>
    <message>
        <source>Match Over!</source>
        <translation>Match vorbei!</translation>
    </message>
    <message>
        <source>%1 wins the match!</source>
        <translation>%1 gewinnt das Match!</translation>
    </message>
    <message>
        <source>Final Score</source>
        <translation>Endstand</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Re-Match</source>
        <translation>Revanche</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Correct</source>
        <comment>button: put the winning turn right</comment>
        <translation>Korrigieren</translation>
    </message>
    <message numerus="yes">
        <source>%n Sets</source>
        <comment>sets won in the final score, 1 included</comment>
        <translation>
            <numerusform>%n Set</numerusform>
            <numerusform>%n Sets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Legs</source>
        <comment>legs won in the final score, 1 included</comment>
        <translation>
            <numerusform>%n Leg</numerusform>
            <numerusform>%n Legs</numerusform>
        </translation>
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
    <message>
        <source>180s</source>
        <comment>the count of turns of 180</comment>
        <translation>180er</translation>
    </message>
</context>
<context>
    <name>MyApp</name>
    <message>
        <source>The caller&apos;s settings could not be saved.</source>
        <translation>Die Einstellungen des Callers konnten nicht gespeichert werden.</translation>
    </message>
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
    <name>PlayerCard</name>
    <message>
        <source>%1 remaining, to throw</source>
        <translation>Rest %1, am Wurf</translation>
    </message>
    <message>
        <source>%1 remaining</source>
        <translation>Rest %1</translation>
    </message>
    <message>
        <source>Avg: </source>
        <extracomment>Before the player&apos;s three-dart average on the card.</extracomment>
        <translation>Ø: </translation>
    </message>
    <message>
        <source>Last Throw: </source>
        <extracomment>Before the points of the player&apos;s last turn.</extracomment>
        <translation>Letzte Aufnahme: </translation>
    </message>
    <message>
        <source>Sts: </source>
        <comment>sets won, short, before &quot;1/2&quot;</comment>
        <translation>Sets: </translation>
    </message>
    <message>
        <source>Lgs: </source>
        <comment>legs won in the set, short, before &quot;1/3&quot;</comment>
        <translation>Legs: </translation>
    </message>
    <message>
        <source>Legs: </source>
        <comment>legs won, before &quot;2 / 5&quot; or &quot;2&quot;</comment>
        <translation>Legs: </translation>
    </message>
    <message>
        <source>Player %1 name</source>
        <translation>Name von Spieler %1</translation>
    </message>
    <message>
        <source>Computer opponent</source>
        <translation>Computergegner</translation>
    </message>
    <message>
        <source>BOT Skill Level: %1</source>
        <translation>Stärke des BOTs: %1</translation>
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
    <name>RoomBoard</name>
    <message>
        <source>Sts: %1/%2   Lgs: %3/%4</source>
        <extracomment>The room board&apos;s line of sets and legs won, short as on the player&apos;s card.</extracomment>
        <translation>Sets: %1/%2   Legs: %3/%4</translation>
    </message>
    <message>
        <source>Legs: %1 / %2</source>
        <translation>Legs: %1 / %2</translation>
    </message>
    <message>
        <source>Legs: %1</source>
        <translation>Legs: %1</translation>
    </message>
    <message>
        <source>Avg: %1</source>
        <extracomment>Before the player&apos;s three-dart average.</extracomment>
        <translation>Ø: %1</translation>
    </message>
</context>
<context>
    <name>RoomPanel</name>
    <message>
        <source>Bust</source>
        <comment>a turn that went bust, in the list of turns</comment>
        <translation>Bust</translation>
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
        <source>Game Type</source>
        <translation>Spielmodus</translation>
    </message>
    <message>
        <source>Match Format</source>
        <translation>Matchformat</translation>
    </message>
    <message>
        <source>Throwing Rule</source>
        <translation>Anwurfregel</translation>
    </message>
    <message>
        <source>Toggle Bot Game</source>
        <translation>Spiel gegen den BOT an/aus</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Match Actions</source>
        <translation>Match-Aktionen</translation>
    </message>
    <message>
        <source>More Options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>Save as Favorite</source>
        <translation>Als Favorit speichern</translation>
    </message>
    <message>
        <source>Load Favorite</source>
        <translation>Favorit laden</translation>
    </message>
    <message>
        <source>View Stats</source>
        <translation>Statistik anzeigen</translation>
    </message>
    <message>
        <source>End Match</source>
        <translation>Match beenden</translation>
    </message>
    <message>
        <source>Match History</source>
        <translation>Match-Verlauf</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Quorlen</translation>
    </message>
    <message>
        <source>Board on Second Screen</source>
        <translation>Anzeige auf zweitem Bildschirm</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Caller</translation>
    </message>
    <message>
        <source>Caller Voice</source>
        <translation>Stimme des Callers</translation>
    </message>
    <message>
        <source>Caller Volume</source>
        <translation>Lautstärke des Callers</translation>
    </message>
    <message>
        <source>Alternate Throw (Default)</source>
        <translation>Abwechselnder Anwurf (Standard)</translation>
    </message>
    <message>
        <source>Quorlen (Loser Throws First)</source>
        <translation>Quorlen (Verlierer wirft zuerst)</translation>
    </message>
    <message>
        <source>%1 (Default)</source>
        <extracomment>The starting points of a leg, marked as the usual choice.</extracomment>
        <translation>%1 (Standard)</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
</context>
<context>
    <name>TurnList</name>
    <message>
        <source>Turns</source>
        <comment>the list of a player&apos;s turns in the leg</comment>
        <translation>Aufnahmen</translation>
    </message>
</context>
<context>
    <name>TurnListModel</name>
    <message>
        <source>Computer: </source>
        <extracomment>Said before a turn the computer threw, as in &quot;Computer: 60 scored, 441 left&quot;.</extracomment>
        <translation>Computer: </translation>
    </message>
    <message>
        <source>Bust, %1 keyed</source>
        <extracomment>A turn that went bust: %1 is the total keyed, which did not count.</extracomment>
        <translation>Überworfen, %1 eingegeben</translation>
    </message>
    <message>
        <source>%1 scored, %2 left</source>
        <extracomment>A turn: the points it scored and the points the player still needs.</extracomment>
        <translation>%1 geworfen, Rest %2</translation>
    </message>
</context>
<context>
    <name>TurnListToggle</name>
    <message>
        <source>Turns</source>
        <comment>the button that shows or folds the lists of turns</comment>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Hide turns</source>
        <translation>Aufnahmen ausblenden</translation>
    </message>
    <message>
        <source>Show turns</source>
        <translation>Aufnahmen einblenden</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Quorlen</source>
        <translation>Over Quorlen</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versie %1</translation>
    </message>
    <message>
        <source>© 2026 Quorlen Darts Scorer developers</source>
        <translation>© 2026 de ontwikkelaars van Quorlen Darts Scorer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>AveragePlot</name>
    <message>
        <source>Avg</source>
        <translation>Gem.</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Wedstrijden</translation>
    </message>
</context>
<context>
    <name>BotMode</name>
    <message>
        <source>Beginner</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Gevorderd</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Ervaren</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Prof</translation>
    </message>
</context>
<context>
    <name>BotModeBadge</name>
    <message>
        <source>Beg</source>
        <comment>short for the level Beginner</comment>
        <translation>Beg</translation>
    </message>
    <message>
        <source>Int</source>
        <comment>short for the level Intermediate</comment>
        <translation>Gev</translation>
    </message>
    <message>
        <source>Adv</source>
        <comment>short for the level Advanced</comment>
        <translation>Erv</translation>
    </message>
    <message>
        <source>Exp</source>
        <comment>short for the level Expert</comment>
        <translation>Exp</translation>
    </message>
    <message>
        <source>Pro</source>
        <comment>short for the level Professional</comment>
        <translation>Prof</translation>
    </message>
</context>
<context>
    <name>BotModeDropdown</name>
    <message>
        <source>Avg: %1</source>
        <translation>Gem.: %1</translation>
    </message>
    <message>
        <source>Select BOT Skill Level</source>
        <translation>Niveau van de BOT kiezen</translation>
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
        <translation>%1 is kapot gegooid.
%2 gooit.</translation>
    </message>
</context>
<context>
    <name>Caller</name>
    <message>
        <source>The caller is not available.</source>
        <translation>De caller is niet beschikbaar.</translation>
    </message>
</context>
<context>
    <name>CustomizeMatchDialog</name>
    <message>
        <source>Customize Match</source>
        <translation>Wedstrijd aanpassen</translation>
    </message>
    <message>
        <source>First to (Legs)</source>
        <translation>First to (legs)</translation>
    </message>
    <message>
        <source>Best of (Sets)</source>
        <translation>Best of (sets)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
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
        <translation>Wedstrijd beëindigen?</translation>
    </message>
    <message>
        <source>Are you sure you want to end the match?</source>
        <translation>Weet je zeker dat je de wedstrijd wilt beëindigen?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>End Match</source>
        <translation>Wedstrijd beëindigen</translation>
    </message>
</context>
<context>
    <name>ExportProgress</name>
    <message>
        <source>Exporting Matches…</source>
        <translation>Wedstrijden worden geëxporteerd…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>FavoritesController</name>
    <message>
        <source>No saved favorites found.</source>
        <translation>Geen opgeslagen favorieten gevonden.</translation>
    </message>
    <message>
        <source>Saved favorites could not be read.</source>
        <translation>Opgeslagen favorieten konden niet worden gelezen.</translation>
    </message>
    <message>
        <source>Favorite not saved: saved favorites could not be read.</source>
        <translation>Favoriet niet opgeslagen: opgeslagen favorieten konden niet worden gelezen.</translation>
    </message>
    <message>
        <source>Favorite could not be saved.</source>
        <translation>Favoriet kon niet worden opgeslagen.</translation>
    </message>
    <message>
        <source>Favorites could not be updated.</source>
        <translation>Favorieten konden niet worden bijgewerkt.</translation>
    </message>
    <message>
        <source>Favorite &quot;</source>
        <extracomment>The favourite&apos;s name stands between these two texts: Favorite &quot;name&quot; saved!</extracomment>
        <translation>Favoriet ‘</translation>
    </message>
    <message>
        <source>&quot; saved!</source>
        <translation>’ opgeslagen!</translation>
    </message>
</context>
<context>
    <name>GameScreen</name>
    <message>
        <source>Score entry</source>
        <translation>Score-invoer</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Ongedaan maken</translation>
    </message>
    <message>
        <source>Enter Score</source>
        <extracomment>The button that books the keyed points of a turn.</extracomment>
        <translation>Score invoeren</translation>
    </message>
    <message>
        <source>Bot is throwing...</source>
        <translation>De BOT gooit...</translation>
    </message>
    <message>
        <source>Correct turn %1 of %2: %3</source>
        <extracomment>%1 counts the player&apos;s turns within the leg, %2 is the player&apos;s name, %3 the points as keyed then.</extracomment>
        <translation>Beurt %1 van %2 corrigeren: %3</translation>
    </message>
</context>
<context>
    <name>GameState</name>
    <message>
        <source>Player %1</source>
        <extracomment>The name a player has until one is typed in; %1 is 1 or 2</extracomment>
        <translation>Speler %1</translation>
    </message>
</context>
<context>
    <name>HistoryScreen</name>
    <message>
        <source>MMM d, yyyy  h:mm AP</source>
        <translation>d MMM yyyy  HH:mm</translation>
    </message>
    <message>
        <source>Avg %1 · %2</source>
        <translation>Gem. %1 · %2</translation>
    </message>
    <message>
        <source>Match History</source>
        <translation>Wedstrijdgeschiedenis</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spelers</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>CSV exporteren…</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exporteren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-bestanden (*.csv)</translation>
    </message>
    <message>
        <source>No matches yet.</source>
        <translation>Nog geen wedstrijden.</translation>
    </message>
    <message>
        <source>Delete Match?</source>
        <translation>Wedstrijd verwijderen?</translation>
    </message>
    <message>
        <source>It cannot be brought back.</source>
        <translation>Dit kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Match could not be deleted.</source>
        <translation>Wedstrijd kon niet worden verwijderd.</translation>
    </message>
    <message>
        <source>Match could not be read.</source>
        <translation>Wedstrijd kon niet worden gelezen.</translation>
    </message>
    <message>
        <source>Matches exported.</source>
        <translation>Wedstrijden geëxporteerd.</translation>
    </message>
    <message>
        <source>Matches could not be exported.</source>
        <translation>Wedstrijden konden niet worden geëxporteerd.</translation>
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
        <translation>Ongeldige score</translation>
    </message>
    <message>
        <source>Maximum Score is 180
Please Re-Enter Score</source>
        <translation>Maximale score is 180
Voer de score opnieuw in</translation>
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
        <translation>Wissen</translation>
    </message>
    <message>
        <source>Backspace</source>
        <comment>keypad key that takes back the last digit</comment>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Key %1</source>
        <comment>keypad key with a digit</comment>
        <translation>Toets %1</translation>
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
        <translation>%1 wint de set!</translation>
    </message>
    <message>
        <source>%1 wins Leg!</source>
        <translation>%1 wint de leg!</translation>
    </message>
    <message>
        <source>%1 to throw first.</source>
        <translation>%1 begint.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Verder</translation>
    </message>
    <message>
        <source>Correct</source>
        <comment>button: put the winning turn right</comment>
        <translation>Corrigeren</translation>
    </message>
</context>
<context>
    <name>LoadFavoriteDialog</name>
    <message>
        <source>Load Favorite</source>
        <translation>Favoriet laden</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favorieten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>MatchFormat</name>
    <message>
        <source>Continuous Play</source>
        <translation>Doorlopend spelen</translation>
    </message>
    <message>
        <source>Best of 1 Set (3 Legs/Set)</source>
        <translation>Best of 1 set (3 legs/set)</translation>
    </message>
    <message>
        <source>Best of 3 Sets (3 Legs/Set)</source>
        <translation>Best of 3 sets (3 legs/set)</translation>
    </message>
    <message>
        <source>Best of 5 Sets (3 Legs/Set)</source>
        <translation>Best of 5 sets (3 legs/set)</translation>
    </message>
    <message>
        <source>First to 5 Legs</source>
        <translation>First to 5 legs</translation>
    </message>
    <message>
        <source>First to 7 Legs</source>
        <translation>First to 7 legs</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Aanpassen...</translation>
    </message>
</context>
<context>
    <name>MatchHistory</name>
    <message>
        <source>Best of 1 Set</source>
        <translation>Best of 1 set</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Doorlopend</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>niet afgemaakt</translation>
    </message>
    <message>
        <source>%1–%2 Sets</source>
        <translation>%1–%2 sets</translation>
    </message>
    <message>
        <source>%1–%2 Legs</source>
        <translation>%1–%2 legs</translation>
    </message>
    <message numerus="yes">
        <source>Best of %n Sets</source>
        <translation>
            <numerusform>Best of %n set</numerusform>
            <numerusform>Best of %n sets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>First to %n Legs</source>
        <translation>
            <numerusform>First to %n leg</numerusform>
            <numerusform>First to %n legs</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MatchHistoryKeeper</name>
    <message>
        <source>Match history is not available.</source>
        <translation>De wedstrijdgeschiedenis is niet beschikbaar.</translation>
    </message>
    <message>
        <source>Match could not be saved.</source>
        <translation>Wedstrijd kon niet worden opgeslagen.</translation>
    </message>
</context>
<context>
    <name>MatchOverDialog</name>
    <message>
        <source>Match Over!</source>
        <translation>Wedstrijd voorbij!</translation>
    </message>
    <message>
        <source>%1 wins the match!</source>
        <translation>%1 wint de wedstrijd!</translation>
    </message>
    <message>
        <source>Final Score</source>
        <translation>Eindstand</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistieken</translation>
    </message>
    <message>
        <source>Re-Match</source>
        <translation>Revanche</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nieuw spel</translation>
    </message>
    <message>
        <source>Correct</source>
        <comment>button: put the winning turn right</comment>
        <translation>Corrigeren</translation>
    </message>
    <message numerus="yes">
        <source>%n Sets</source>
        <comment>sets won in the final score, 1 included</comment>
        <translation>
            <numerusform>%n set</numerusform>
            <numerusform>%n sets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Legs</source>
        <comment>legs won in the final score, 1 included</comment>
        <translation>
            <numerusform>%n leg</numerusform>
            <numerusform>%n legs</numerusform>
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
        <translation>Leggemiddelde</translation>
    </message>
    <message>
        <source>Match Average</source>
        <translation>Wedstrijdgemiddelde</translation>
    </message>
    <message>
        <source>Highest Score</source>
        <translation>Hoogste score</translation>
    </message>
    <message>
        <source>Highest Finish</source>
        <translation>Hoogste finish</translation>
    </message>
    <message>
        <source>First 9 Avg</source>
        <translation>First 9 gem.</translation>
    </message>
    <message>
        <source>180s</source>
        <comment>the count of turns of 180</comment>
        <translation>180’s</translation>
    </message>
</context>
<context>
    <name>MyApp</name>
    <message>
        <source>The caller&apos;s settings could not be saved.</source>
        <translation>De instellingen van de caller konden niet worden opgeslagen.</translation>
    </message>
    <message>
        <source>The language could not be loaded.</source>
        <translation>De taal kon niet worden geladen.</translation>
    </message>
    <message>
        <source>The language could not be saved.</source>
        <translation>De taal kon niet worden opgeslagen.</translation>
    </message>
</context>
<context>
    <name>PageChrome</name>
    <message>
        <source>Back</source>
        <translation>Terug</translation>
    </message>
</context>
<context>
    <name>PlayerCard</name>
    <message>
        <source>%1 remaining, to throw</source>
        <translation>Nog %1, aan de beurt</translation>
    </message>
    <message>
        <source>%1 remaining</source>
        <translation>Nog %1</translation>
    </message>
    <message>
        <source>Avg: </source>
        <extracomment>Before the player&apos;s three-dart average on the card.</extracomment>
        <translation>Gem.: </translation>
    </message>
    <message>
        <source>Last Throw: </source>
        <extracomment>Before the points of the player&apos;s last turn.</extracomment>
        <translation>Laatste beurt: </translation>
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
        <translation>Naam van speler %1</translation>
    </message>
    <message>
        <source>Computer opponent</source>
        <translation>Computertegenstander</translation>
    </message>
    <message>
        <source>BOT Skill Level: %1</source>
        <translation>Niveau van de BOT: %1</translation>
    </message>
</context>
<context>
    <name>PlayersScreen</name>
    <message>
        <source>%1 played · %2 won · Avg %3</source>
        <translation>%1 gespeeld · %2 gewonnen · Gem. %3</translation>
    </message>
    <message>
        <source>%1 darts</source>
        <translation>%1 darts</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>–</translation>
    </message>
    <message>
        <source>Best leg %1 · Highest finish %2 · 180s: %3</source>
        <translation>Beste leg %1 · Hoogste finish %2 · 180’s: %3</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spelers</translation>
    </message>
    <message>
        <source>No players yet.</source>
        <translation>Nog geen spelers.</translation>
    </message>
</context>
<context>
    <name>PresetNaming</name>
    <message>
        <source>Best of %1 Sets</source>
        <translation>Best of %1 sets</translation>
    </message>
    <message>
        <source>First to %1 Legs</source>
        <translation>First to %1 legs</translation>
    </message>
    <message>
        <source>%1 Continuous</source>
        <translation>%1 doorlopend</translation>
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
        <translation>Beurten verwijderen?</translation>
    </message>
    <message>
        <source>1 turn after it will be removed.</source>
        <translation>1 beurt daarna wordt verwijderd.</translation>
    </message>
    <message>
        <source>%1 turns after it will be removed.</source>
        <translation>%1 beurten daarna worden verwijderd.</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Verwijderen</translation>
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
        <translation>Wedstrijd hervatten?</translation>
    </message>
    <message>
        <source>New Match</source>
        <translation>Nieuwe wedstrijd</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Hervatten</translation>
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
        <translation>Gem.: %1</translation>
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
        <translation>Favoriet opslaan</translation>
    </message>
    <message>
        <source>Favorite Name</source>
        <translation>Naam van de favoriet</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
</context>
<context>
    <name>StatisticsScreen</name>
    <message>
        <source>Back</source>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Game Statistics</source>
        <translation>Statistieken</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Hervatten</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nieuw spel</translation>
    </message>
    <message>
        <source>Re-Match</source>
        <translation>Revanche</translation>
    </message>
    <message>
        <source>Exit Quorlen</source>
        <translation>Quorlen afsluiten</translation>
    </message>
</context>
<context>
    <name>TopBar</name>
    <message>
        <source>Game Type</source>
        <translation>Speltype</translation>
    </message>
    <message>
        <source>Match Format</source>
        <translation>Wedstrijdformat</translation>
    </message>
    <message>
        <source>Throwing Rule</source>
        <translation>Beginregel</translation>
    </message>
    <message>
        <source>Toggle Bot Game</source>
        <translation>Spel tegen de BOT aan/uit</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favorieten</translation>
    </message>
    <message>
        <source>Match Actions</source>
        <translation>Wedstrijdacties</translation>
    </message>
    <message>
        <source>More Options</source>
        <translation>Meer opties</translation>
    </message>
    <message>
        <source>Save as Favorite</source>
        <translation>Opslaan als favoriet</translation>
    </message>
    <message>
        <source>Load Favorite</source>
        <translation>Favoriet laden</translation>
    </message>
    <message>
        <source>View Stats</source>
        <translation>Statistieken bekijken</translation>
    </message>
    <message>
        <source>End Match</source>
        <translation>Wedstrijd beëindigen</translation>
    </message>
    <message>
        <source>Match History</source>
        <translation>Wedstrijdgeschiedenis</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over Quorlen</translation>
    </message>
    <message>
        <source>Board on Second Screen</source>
        <translation>Scorebord op tweede scherm</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Caller</translation>
    </message>
    <message>
        <source>Caller Voice</source>
        <translation>Stem van de caller</translation>
    </message>
    <message>
        <source>Caller Volume</source>
        <translation>Volume van de caller</translation>
    </message>
    <message>
        <source>Alternate Throw (Default)</source>
        <translation>Om beurten beginnen (standaard)</translation>
    </message>
    <message>
        <source>Quorlen (Loser Throws First)</source>
        <translation>Quorlen (verliezer begint)</translation>
    </message>
    <message>
        <source>%1 (Default)</source>
        <extracomment>The starting points of a leg, marked as the usual choice.</extracomment>
        <translation>%1 (standaard)</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
</context>
<context>
    <name>TurnList</name>
    <message>
        <source>Turns</source>
        <comment>the list of a player&apos;s turns in the leg</comment>
        <translation>Beurten</translation>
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
        <translation>Bust, %1 ingevoerd</translation>
    </message>
    <message>
        <source>%1 scored, %2 left</source>
        <extracomment>A turn: the points it scored and the points the player still needs.</extracomment>
        <translation>%1 gegooid, nog %2</translation>
    </message>
</context>
<context>
    <name>TurnListToggle</name>
    <message>
        <source>Turns</source>
        <comment>the button that shows or folds the lists of turns</comment>
        <translation>Beurten</translation>
    </message>
    <message>
        <source>Hide turns</source>
        <translation>Beurten verbergen</translation>
    </message>
    <message>
        <source>Show turns</source>
        <translation>Beurten tonen</translation>
    </message>
</context>
</TS>

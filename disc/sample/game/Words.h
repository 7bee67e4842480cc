/*
 * Defines the game's texts as constants, each a row of six strings whose place tells the language.
 * Assets::Write picks a string by that place and uses the first, English, for the languages beyond
 * these six, so the order must be the same in every row. MarkUp in Assets.cpp turns a line break
 * into a paragraph tag, sets a translation smaller if it is too wide for its room, and has the
 * result converted to Latin-1. A letter outside that set makes the conversion fail. Texts that end
 * or begin with a space leave room for something to be joined on.
 */
#pragma once

// Every text of the game, in English, French, German, Spanish, Italian and Dutch.

#include "disc/sample/game/kit/Phrase.h"

namespace disc::game::words {

// clang-format off

// What keys do
constexpr Words kChoose{"Choose", "Choisir", "Wählen", "Elegir", "Scegli", "Kiezen"};
constexpr Words kChange{"Change", "Modifier", "Ändern", "Cambiar", "Cambia", "Wijzigen"};
// A row of hints is laid out by the widest of the six translations. One longer word in a hint
// therefore spreads its row in every language, not just in its own.
constexpr Words kAccept{"Accept", "Valider", "Bestätigen", "Aceptar", "Conferma", "Bevestigen"};
constexpr Words kBack{"Back", "Retour", "Zurück", "Volver", "Indietro", "Terug"};
constexpr Words kStart{"Start", "Commencer", "Starten", "Empezar", "Inizia", "Beginnen"};
constexpr Words kContinue{"Continue", "Continuer", "Weiter", "Continuar", "Continua", "Doorgaan"};
// Equal translations are still written out, because a string is found by its place. Without the
// French "Pause", the German would count as French, and so on down to Dutch, which would have no
// text left.
constexpr Words kPause{"Pause", "Pause", "Pause", "Pausa", "Pausa", "Pauze"};
constexpr Words kYes{"Yes", "Oui", "Ja", "Sí", "Sì", "Ja"};
constexpr Words kNo{"No", "Non", "Nein", "No", "No", "Nee"};

// The title and the profiles
constexpr Words kMotto{"Four corners, one beat", "Quatre coins, un seul rythme", "Vier Ecken, ein Beat",
                       "Cuatro esquinas, un ritmo", "Quattro angoli, un ritmo", "Vier hoeken, één ritme"};
constexpr Words kWhoPlays{"Who is playing?", "Qui joue ?", "Wer spielt?", "¿Quién juega?", "Chi gioca?", "Wie speelt er?"};
constexpr Words kNewProfile{"New profile", "Nouveau profil", "Neues Profil", "Nuevo perfil", "Nuovo profilo", "Nieuw profiel"};
constexpr Words kEmpty{"Empty", "Vide", "Leer", "Vacío", "Vuoto", "Leeg"};
// Five of the languages say "erase" here, as the English question in kReallyReset does too. A
// further translation should follow that sense, since "reset" alone does not say that the scores
// go as well.
constexpr Words kResetProfile{"Reset a profile", "Effacer un profil", "Profil löschen", "Borrar un perfil",
                              "Cancella un profilo", "Profiel wissen"};
constexpr Words kReallyReset{"Erase this profile and its scores?", "Effacer ce profil et ses scores ?",
                             "Dieses Profil samt Punkten löschen?", "¿Borrar este perfil y sus puntos?",
                             "Cancellare il profilo e i suoi punteggi?", "Dit profiel en de scores wissen?"};
constexpr Words kYourName{"Your name", "Ton nom", "Dein Name", "Tu nombre", "Il tuo nome", "Je naam"};
constexpr Words kNameTaken{"That name is taken", "Ce nom est déjà pris", "Dieser Name ist vergeben", "Ese nombre ya existe",
                           "Questo nome è già in uso", "Die naam is al bezet"};
constexpr Words kNameEmpty{"Choose at least one letter", "Choisis au moins une lettre", "Wähle mindestens einen Buchstaben",
                           "Elige al menos una letra", "Scegli almeno una lettera", "Kies minstens één letter"};

// The main menu
constexpr Words kHello{"Hello, ", "Salut, ", "Hallo, ", "Hola, ", "Ciao, ", "Hallo, "};
constexpr Words kOnePlayer{"One player", "Un joueur", "Ein Spieler", "Un jugador", "Un giocatore", "Eén speler"};
constexpr Words kTwoPlayers{"Two players", "Deux joueurs", "Zwei Spieler", "Dos jugadores", "Due giocatori", "Twee spelers"};
constexpr Words kHighScores{"High scores", "Meilleurs scores", "Bestenliste", "Récords", "Record", "Topscores"};
constexpr Words kOptions{"Options", "Options", "Optionen", "Opciones", "Opzioni", "Opties"};
constexpr Words kQuit{"Quit", "Quitter", "Beenden", "Salir", "Esci", "Afsluiten"};
constexpr Words kReallyQuit{"Quit the game?", "Quitter le jeu ?", "Spiel beenden?", "¿Salir del juego?", "Uscire dal gioco?",
                            "Het spel afsluiten?"};
// This is the singular beside the plural of kHighScores. Italian has "Record" for both, so a new
// wording there has to be weighed in two places.
constexpr Words kRecord{"Record", "Record", "Rekord", "Récord", "Record", "Record"};

// The options
constexpr Words kMusic{"Music", "Musique", "Musik", "Música", "Musica", "Muziek"};
constexpr Words kEffects{"Effects", "Effets", "Effekte", "Efectos", "Effetti", "Effecten"};
constexpr Words kMiniEvents{"Mini events", "Mini-jeux", "Minispiele", "Minijuegos", "Minigiochi", "Minispellen"};
// The apostrophe in the French text is the plain ASCII one. The curly apostrophe has no code in
// Latin-1, and neither have the long dash and the joined letters of the French "cœur", so none of
// them can be used in these texts.
constexpr Words kPictureShape{"Screen shape", "Format d'image", "Bildformat", "Formato de imagen", "Formato video", "Beeldformaat"};
// French, Spanish and Italian give this pair their words for yes and no, but English, German and
// Dutch do not. That is why kYes and kNo cannot stand in for kOn and kOff.
constexpr Words kOn{"On", "Oui", "An", "Sí", "Sì", "Aan"};
constexpr Words kOff{"Off", "Non", "Aus", "No", "No", "Uit"};

// Choosing what to play
constexpr Words kPlayer{"Player ", "Joueur ", "Spieler ", "Jugador ", "Giocatore ", "Speler "};
// The player's number is part of this text, whereas kPlayer ends in a space so that a number can
// follow it.
constexpr Words kJoin{"Player 2: press a key to join", "Joueur 2 : appuie sur une touche", "Spieler 2: Drücke eine Taste",
                      "Jugador 2: pulsa una tecla", "Giocatore 2: premi un tasto", "Speler 2: druk op een toets"};
constexpr Words kChooseSong{"Choose a song", "Choisis un morceau", "Wähle einen Song", "Elige una canción", "Scegli un brano",
                            "Kies een nummer"};
// The first index picks the mood, and the order of languages within a row is that of the single
// texts. A new mood needs a whole row of six.
constexpr Words kMoods[] = {
    {"Sunny pop", "Pop ensoleillée", "Sonniger Pop", "Pop soleado", "Pop solare", "Zonnige pop"},
    {"Slow groove", "Groove tranquille", "Lässiger Groove", "Groove tranquilo", "Groove rilassato", "Lome groove"},
    {"Driving rock", "Rock endiablé", "Treibender Rock", "Rock trepidante", "Rock incalzante", "Stuwende rock"},
};
constexpr Words kDifficulty{"Difficulty", "Difficulté", "Schwierigkeit", "Dificultad", "Difficoltà", "Niveau"};
constexpr Words kYourBest{"Your best", "Ton record", "Dein Rekord", "Tu récord", "Il tuo record", "Jouw record"};
// Runs from the easiest to the hardest. The place in the array is all that ties a row to its
// difficulty, so reordering the rows renames the difficulties.
constexpr Words kDifficulties[] = {
    {"Easy", "Facile", "Leicht", "Fácil", "Facile", "Makkelijk"},
    {"Normal", "Normal", "Normal", "Normal", "Normale", "Normaal"},
    {"Hard", "Difficile", "Schwer", "Difícil", "Difficile", "Moeilijk"},
};

// In a song
constexpr Words kHowToPlay{"Press a corner's key\njust as its note arrives", "Appuie sur la touche d'un coin\nquand sa note y arrive",
                           "Drücke die Taste einer Ecke,\nsobald ihre Note ankommt", "Pulsa la tecla de una esquina\njusto cuando llegue su nota",
                           "Premi il tasto di un angolo\nquando arriva la sua nota", "Druk op de toets van een hoek\nzodra de noot er aankomt"};
// Runs from best to worst, in the same order as kJudgementColors in Pictures.h, so one index can
// pick both: 1 gives "Great" and mint, 3 gives "Miss" and coral. A change of order here has to be
// made there too.
constexpr Words kJudgements[] = {
    {"Perfect", "Parfait", "Perfekt", "Perfecto", "Perfetto", "Perfect"},
    {"Great", "Super", "Super", "Genial", "Ottimo", "Geweldig"},
    {"Good", "Bien", "Gut", "Bien", "Bene", "Goed"},
    {"Miss", "Raté", "Daneben", "Fallo", "Mancato", "Mis"},
};
constexpr Words kGo{"Go!", "Partez !", "Los!", "¡Ya!", "Via!", "Start!"};
constexpr Words kCombo{"Combo", "Combo", "Kombo", "Combo", "Combo", "Combo"};
constexpr Words kScore{"Score", "Score", "Punkte", "Puntos", "Punti", "Score"};
constexpr Words kResume{"Resume", "Reprendre", "Fortsetzen", "Reanudar", "Riprendi", "Hervatten"};
constexpr Words kRetry{"Retry", "Recommencer", "Neu starten", "Reintentar", "Ricomincia", "Opnieuw"};
constexpr Words kLeave{"Leave the song", "Quitter le morceau", "Song verlassen", "Dejar la canción", "Lascia il brano", "Nummer verlaten"};

// The mini events
constexpr Words kMixTitle{"Scratch break", "Pause scratch", "Scratch-Einlage", "A los platos", "Ai piatti", "Scratchsolo"};
constexpr Words kMixRule{"Scratch the record that lights up", "Scratche le disque qui s'allume", "Scratche die Platte, die aufleuchtet",
                         "Pincha el disco que se ilumine", "Scratcha il disco che si illumina", "Scratch de plaat die oplicht"};
constexpr Words kDrumTitle{"Drum solo", "Solo de batterie", "Schlagzeugsolo", "Solo de batería", "Assolo di batteria", "Drumsolo"};
// MarkUp measures each language by itself, so a long translation is set smaller while a shorter
// one keeps the full size. It adds no line breaks of its own: a text that should fill two lines
// needs a \n, as kHowToPlay has.
constexpr Words kDrumRule{"Go to the lit drum and beat it, left and right in turn", "Va au tambour allumé et frappe en alternant les mains",
                          "Geh zur hellen Trommel, schlag abwechselnd links und rechts", "Ve al tambor iluminado y toca alternando las manos",
                          "Vai al tamburo acceso e batti alternando le mani", "Ga naar de verlichte trom en sla om en om links en rechts"};
constexpr Words kKeysTitle{"Keyboard solo", "Solo de clavier", "Keyboardsolo", "Solo de teclado", "Assolo di tastiera", "Keyboardsolo"};
// The number of keys is spelled out in all six languages. If the solo is to ask for more or fewer
// than four, each of these strings has to change with it.
constexpr Words kKeysRule{"Watch four keys, then play them back", "Observe quatre touches, puis rejoue-les", "Merk dir vier Tasten und spiel sie nach",
                          "Mira cuatro teclas y repítelas", "Guarda quattro tasti, poi ripetili", "Bekijk vier toetsen en speel ze na"};
constexpr Words kLeft{"Left", "Gauche", "Links", "Izquierda", "Sinistra", "Links"};
constexpr Words kRight{"Right", "Droite", "Rechts", "Derecha", "Destra", "Rechts"};
// Means sounding an instrument, as "Tocar" and "Suona" show. Those two would be wrong for playing
// a game, so this text does not suit a button that starts one.
constexpr Words kStrike{"Play", "Jouer", "Spielen", "Tocar", "Suona", "Spelen"};
// Ends in a plus sign so that an amount can be joined on. kNoBonus is complete as it stands.
constexpr Words kBonus{"Bonus +", "Bonus +", "Bonus +", "Extra +", "Bonus +", "Bonus +"};
constexpr Words kNoBonus{"No bonus", "Pas de bonus", "Kein Bonus", "Sin extra", "Niente bonus", "Geen bonus"};

// The results
constexpr Words kCleared{"Song cleared!", "Morceau réussi !", "Geschafft!", "¡Canción superada!", "Brano superato!", "Gehaald!"};
constexpr Words kFailed{"You lost the beat", "Tu as perdu le rythme", "Aus dem Takt geraten", "Has perdido el ritmo",
                        "Hai perso il ritmo", "Uit de maat geraakt"};
constexpr Words kNewBest{"Personal best!", "Record personnel !", "Neue Bestleistung!", "¡Mejor marca!", "Record personale!",
                         "Persoonlijk record!"};
constexpr Words kLongestCombo{"Longest combo", "Meilleur combo", "Längste Kombo", "Mejor combo", "Combo migliore", "Langste combo"};
// The unit is in the label, so the number beside it needs no sign. MarkUp appends the text after
// formatting the tags, and so the percent sign needs no doubling.
constexpr Words kAccuracy{"Accuracy in %", "Précision en %", "Genauigkeit in %", "Precisión en %", "Precisione in %", "Precisie in %"};
// Follows a name, hence the leading space. Spanish goes without the exclamation mark, because its
// opening mark would have to stand before the name, where this text cannot put it.
constexpr Words kWins{" wins!", " gagne !", " gewinnt!", " gana", " vince!", " wint!"};
constexpr Words kDraw{"A draw!", "Égalité !", "Unentschieden!", "¡Empate!", "Pareggio!", "Gelijkspel!"};
constexpr Words kAccuracyDecides{"The more accurate player wins", "Le plus précis gagne", "Wer genauer spielt, gewinnt",
                                 "Gana quien sea más preciso", "Vince chi è più preciso", "Wie het preciest speelt, wint"};

// clang-format on

}  // namespace disc::game::words

/*
 * Holds the wording of the save popups as tables built at compile time, with six columns to a
 * text: English, French, German, Spanish, Italian and the second English. The longer messages are
 * first written as named constants, private to the file, and ZRMemCardMsg then places them by
 * index together with the arguments that fill their %s. Button labels, save types and popup titles
 * have tables and constants of their own. Strings with characters beyond ASCII carry the _latin1
 * suffix; the others need none, because ASCII has the same bytes in UTF-8 and Latin-1.
 */
#include "platform/storage/SaveMessages.h"

#include "platform/util/Latin1.h"

#include <cstddef>
#include <initializer_list>

// The Dutch column holds a second English wording.

namespace {

// Fills all six columns with one text, so that no language is left with an empty entry.
constexpr LocalisedText Untranslated(const char* text)
{
    return {text, text, text, text, text, text};
}

// English builds the save type into the sentence, while French, German, Spanish and Italian set it
// in brackets. There it needs no article or agreement, so any save type fits: with "Profile" the
// English ends in "a valid saved Profile." and the French in "sauvegarde valide (Profil)."
constexpr LocalisedText kNoValidSave = {
    "The Wii system memory does not have a valid saved %s.",
    "La mémoire de la console Wii ne contient pas de sauvegarde valide (%s)."_latin1,
    "Im Speicher der Wii-Konsole gibt es keine gültigen Daten (%s)."_latin1,
    "La memoria de la consola Wii no contiene datos válidos (%s)."_latin1,
    "La memoria della console Wii non contiene dati validi (%s).",
    "There is no valid saved %s in Wii system memory.",
};

// The number of blocks arrives as text, so the placeholder is %s and not a number format. Where a
// text is split over two lines, the first piece ends in a space, because adjacent literals are
// joined with nothing in between. For the same reason a comma missing between two languages would
// merge them into one text.
constexpr LocalisedText kLacksBlocks = {
    "There is not enough available space in Wii system memory. Create %s blocks of free space by either moving data to "
    "an SD Card or deleting data on the Data Management Screen.",
    "Il n'y a pas assez d'espace libre dans la mémoire de la console Wii. Libérez %s blocs en déplaçant des données vers une carte SD ou en les effaçant dans l'écran de gestion des données."_latin1,
    "Im Speicher der Wii-Konsole ist nicht genug Platz frei. Gib %s Blöcke frei, indem du Daten auf eine SD-Karte verschiebst oder in der Datenverwaltung löschst."_latin1,
    "No hay suficiente espacio libre en la memoria de la consola Wii. Libera %s bloques moviendo datos a una tarjeta SD o borrándolos en la pantalla de gestión de datos."_latin1,
    "Non c'è abbastanza spazio nella memoria della console Wii. Libera %s blocchi spostando dei dati su una scheda SD o eliminandoli nella schermata di gestione dei dati."_latin1,
    "Wii system memory is too full. Free %s blocks by moving data to an SD Card or by deleting data on the Data "
    "Management Screen.",
};

// Takes the same argument as kLacksBlocks but presents it as an upper limit: 12 reads as "Up to 12
// blocks" here and as "Create 12 blocks" there. A caller has to pass the figure that suits the
// wording it picks.
constexpr LocalisedText kLacksBlocksForAll = {
    "There is not enough available space in Wii system memory. Either move data to an SD Card or delete data on the "
    "Data Management Screen. Up to %s blocks of free space may be needed to save all data.",
    "Il n'y a pas assez d'espace libre dans la mémoire de la console Wii. Déplacez des données vers une carte SD ou effacez-en dans l'écran de gestion des données. Jusqu'à %s blocs peuvent être nécessaires."_latin1,
    "Im Speicher der Wii-Konsole ist nicht genug Platz frei. Verschiebe Daten auf eine SD-Karte oder lösche sie in der Datenverwaltung. Für alle Daten werden bis zu %s Blöcke benötigt."_latin1,
    "No hay suficiente espacio libre en la memoria de la consola Wii. Mueve datos a una tarjeta SD o bórralos en la pantalla de gestión de datos. Pueden hacer falta hasta %s bloques."_latin1,
    "Non c'è abbastanza spazio nella memoria della console Wii. Sposta dei dati su una scheda SD o eliminali nella schermata di gestione dei dati. Possono servire fino a %s blocchi."_latin1,
    "Wii system memory is too full. Move data to an SD Card or delete data on the Data Management Screen. Saving "
    "everything may take up to %s blocks.",
};

// Gives no figure and takes no argument, so it also suits a shortage that cannot be put as a
// number of blocks.
constexpr LocalisedText kLacksFiles = {
    "There is not enough available space in Wii system memory. Either move data to an SD Card or delete data on the "
    "Data Management Screen.",
    "Il n'y a pas assez d'espace libre dans la mémoire de la console Wii. Déplacez des données vers une carte SD ou effacez-en dans l'écran de gestion des données."_latin1,
    "Im Speicher der Wii-Konsole ist nicht genug Platz frei. Verschiebe Daten auf eine SD-Karte oder lösche sie in der Datenverwaltung."_latin1,
    "No hay suficiente espacio libre en la memoria de la consola Wii. Mueve datos a una tarjeta SD o bórralos en la pantalla de gestión de datos."_latin1,
    "Non c'è abbastanza spazio nella memoria della console Wii. Sposta dei dati su una scheda SD o eliminali nella schermata di gestione dei dati."_latin1,
    "Wii system memory is too full. Move data to an SD Card or delete data on the Data Management Screen.",
};

// Sends the player to the console's manual, unlike the three texts above, which point to the Data
// Management Screen.
constexpr LocalisedText kMemoryFull = {
    "There is no more available space in Wii system memory. Refer to the Wii operations manual for further "
    "information.",
    "Il n'y a plus d'espace libre dans la mémoire de la console Wii. Consultez le mode d'emploi Wii pour en savoir plus."_latin1,
    "Im Speicher der Wii-Konsole ist kein Platz mehr frei. Mehr dazu steht in der Bedienungsanleitung.",
    "No queda espacio libre en la memoria de la consola Wii. Consulta el manual de instrucciones para saber más."_latin1,
    "Non c'è più spazio nella memoria della console Wii. Per saperne di più, consulta il manuale di istruzioni."_latin1,
    "Wii system memory is full. See the Wii operations manual for more information.",
};

constexpr LocalisedText kMemoryDamaged = {
    "The Wii system memory has been damaged. Refer to the Wii operations manual for further instructions.",
    "La mémoire de la console Wii est endommagée. Consultez le mode d'emploi Wii pour savoir que faire."_latin1,
    "Der Speicher der Wii-Konsole ist beschädigt. Was zu tun ist, steht in der Bedienungsanleitung."_latin1,
    "La memoria de la consola Wii está dañada. Consulta el manual de instrucciones para saber qué hacer."_latin1,
    "La memoria della console Wii è danneggiata. Consulta il manuale di istruzioni per sapere cosa fare."_latin1,
    "Wii system memory is damaged. See the Wii operations manual for what to do.",
};

constexpr LocalisedText kConfirmLoad = {
    "Are you sure you want to load the saved %s from Wii system memory?",
    "Voulez-vous vraiment charger la sauvegarde (%s) depuis la mémoire de la console Wii\u00A0?"_latin1,
    "Möchtest du die Daten (%s) wirklich aus dem Speicher der Wii-Konsole laden?"_latin1,
    "¿Seguro que quieres cargar los datos (%s) de la memoria de la consola Wii?"_latin1,
    "Vuoi davvero caricare i dati (%s) dalla memoria della console Wii?",
    "Load the saved %s from Wii system memory?",
};

// This one is shown without an argument, so each wording has to read well with nothing in its place.
constexpr LocalisedText kConfirmSave = {
    "Save %s to Wii system memory?",
    "Sauvegarder%s dans la mémoire de la console Wii\u00A0?"_latin1,
    "Im Speicher der Wii-Konsole%s speichern?",
    "¿Guardar%s en la memoria de la consola Wii?"_latin1,
    "Salvare%s nella memoria della console Wii?",
    "Do you want to save%s to Wii system memory?",
};

// Speaks of "the data" without naming a save type, so it needs no argument and fits whatever is
// about to be deleted.
constexpr LocalisedText kConfirmDelete = {
    "Are you sure you want to delete the data?",
    "Voulez-vous vraiment effacer les données\u00A0?"_latin1,
    "Möchtest du die Daten wirklich löschen?"_latin1,
    "¿Seguro que quieres borrar los datos?"_latin1,
    "Vuoi davvero eliminare i dati?",
    "Really delete the data?",
};

// Names the save type that will be lost, so both of its places in the table have to supply that
// argument.
constexpr LocalisedText kConfirmOverwrite = {
    "Are you sure you want to overwrite the saved %s?",
    "Voulez-vous vraiment écraser la sauvegarde (%s)\u00A0?"_latin1,
    "Möchtest du die Daten (%s) wirklich überschreiben?"_latin1,
    "¿Seguro que quieres sobrescribir los datos (%s)?"_latin1,
    "Vuoi davvero sovrascrivere i dati (%s)?",
    "Really overwrite the saved %s?",
};

// Laid out two languages to a line, so it reads across before down: English and French, German and
// Spanish, Italian and the second English.
constexpr LocalisedText kConfirm = {
    "Are you sure?",   "Voulez-vous confirmer\u00A0?"_latin1,
    "Bist du sicher?", "¿Quieres confirmarlo?"_latin1,
    "Confermi?",       "Are you sure?",
};

// Shows the save type, whereas the texts for saving and deleting below take no argument. Adding a
// %s to one of those means adding an argument to each of its table entries too.
constexpr LocalisedText kLoading = {
    "Loading saved %s. Do not touch the POWER Button or RESET.",
    "Chargement en cours (%s). Ne touchez ni au bouton POWER ni à RESET."_latin1,
    "Daten werden geladen (%s). Bitte weder POWER noch RESET drücken."_latin1,
    "Cargando datos (%s). No toques el botón POWER ni RESET."_latin1,
    "Caricamento in corso (%s). Non toccare il pulsante POWER o RESET.",
    "Loading the saved %s. Do not press POWER or RESET.",
};

// Stands at three indices of the table, so a change of wording here shows in all three messages.
constexpr LocalisedText kSaving = {
    "Saving. Do not touch the POWER Button or RESET.",
    "Sauvegarde en cours. Ne touchez ni au bouton POWER ni à RESET."_latin1,
    "Daten werden gespeichert. Bitte weder POWER noch RESET drücken."_latin1,
    "Guardando. No toques el botón POWER ni RESET."_latin1,
    "Salvataggio in corso. Non toccare il pulsante POWER o RESET.",
    "Saving. Do not press POWER or RESET.",
};

constexpr LocalisedText kDeleting = {
    "The data is being deleted. Do not touch the POWER Button or RESET.",
    "Effacement en cours. Ne touchez ni au bouton POWER ni à RESET."_latin1,
    "Daten werden gelöscht. Bitte weder POWER noch RESET drücken."_latin1,
    "Borrando los datos. No toques el botón POWER ni RESET."_latin1,
    "Eliminazione in corso. Non toccare il pulsante POWER o RESET.",
    "Deleting the data. Do not press POWER or RESET.",
};

// The \n puts the warning on a line of its own. In every language that second line goes without a
// full stop, unlike the same warning in the other texts.
constexpr LocalisedText kPleaseWait = {
    "Please wait...\nDo not touch the POWER Button or RESET",
    "Veuillez patienter...\nNe touchez ni au bouton POWER ni à RESET"_latin1,
    "Bitte warten...\nBitte weder POWER noch RESET drücken"_latin1,
    "Espera un momento...\nNo toques el botón POWER ni RESET"_latin1,
    "Attendi...\nNon toccare il pulsante POWER o RESET",
    "Please wait...\nDo not press POWER or RESET",
};

// Says neither reading nor writing, so it holds true for either kind of access.
constexpr LocalisedText kAccessing = {
    "Accessing Wii system memory. Do not touch the POWER Button or RESET.",
    "Accès à la mémoire de la console Wii. Ne touchez ni au bouton POWER ni à RESET."_latin1,
    "Zugriff auf den Speicher der Wii-Konsole. Bitte weder POWER noch RESET drücken."_latin1,
    "Accediendo a la memoria de la consola Wii. No toques el botón POWER ni RESET."_latin1,
    "Accesso alla memoria della console Wii. Non toccare il pulsante POWER o RESET.",
    "Using Wii system memory. Do not press POWER or RESET.",
};

// The bare warning, which also closes the texts for loading, saving, deleting and accessing, and
// kPleaseWait without its full stop. Each of them spells it out in its own literals, so a new
// wording has to be entered in all six places to stay uniform.
constexpr LocalisedText kHandsOff = {
    "Do not touch the POWER Button or RESET.",      "Ne touchez ni au bouton POWER ni à RESET."_latin1,
    "Bitte weder POWER noch RESET drücken."_latin1, "No toques el botón POWER ni RESET."_latin1,
    "Non toccare il pulsante POWER o RESET.",       "Do not press POWER or RESET.",
};

// A statement without a placeholder: it tells the player that the file is unusable but not which
// save type it belongs to.
constexpr LocalisedText kFileCorrupt = {
    "This file cannot be used because the data is corrupted.",
    "Ce fichier est inutilisable car ses données sont endommagées."_latin1,
    "Diese Datei ist beschädigt und kann nicht verwendet werden."_latin1,
    "No se puede usar este archivo porque sus datos están dañados."_latin1,
    "Impossibile usare questo file perché i dati sono danneggiati."_latin1,
    "This file is corrupted and cannot be used.",
};

// The player's number is put in as text, hence %s. It stands in the middle of the sentence in all
// the languages, so the argument has to be the bare number without the word for player.
constexpr LocalisedText kRemoteInterrupted = {
    "Communications with the Wii Remote of player %s have been interrupted. Press the A Button to continue.",
    "La liaison avec la télécommande Wii du joueur %s a été interrompue. Appuyez sur le bouton A pour continuer."_latin1,
    "Die Verbindung zur Wii-Fernbedienung von Spieler %s wurde unterbrochen. Drücke den A-Knopf, um fortzufahren."_latin1,
    "Se ha interrumpido la conexión con el mando de Wii del jugador %s. Pulsa el botón A para continuar."_latin1,
    "Il collegamento con il telecomando Wii del giocatore %s si è interrotto. Premi il pulsante A per continuare."_latin1,
    "The Wii Remote of player %s has lost its connection. Press the A Button to continue.",
};

// Has its %s near the start of the sentence, right after the word for player, and like the text
// above expects only the number.
constexpr LocalisedText kConnectNunchuk = {
    "Player %s, Please Connect the Nunchuk to the Wii Remote and press the A Button.",
    "Joueur %s, branchez le Nunchuk sur la télécommande Wii et appuyez sur le bouton A."_latin1,
    "Spieler %s, schließe das Nunchuk an die Wii-Fernbedienung an und drücke den A-Knopf."_latin1,
    "Jugador %s, conecta el Nunchuk al mando de Wii y pulsa el botón A."_latin1,
    "Giocatore %s, collega il Nunchuk al telecomando Wii e premi il pulsante A.",
    "Player %s, attach the Nunchuk to the Wii Remote and press the A Button.",
};

// In this layout the first line holds English, French and German, and the second Spanish, Italian
// and the second English. The short results below are set out two or three to a line, so count the
// columns before changing one.
constexpr LocalisedText kLoadCancelled = {"Loading Cancelled.", "Chargement annulé."_latin1, "Laden abgebrochen.",
                                          "Carga cancelada.",   "Caricamento annullato.",    "Load cancelled."};
constexpr LocalisedText kSaveCancelled = {"Saving Cancelled.",   "Sauvegarde annulée."_latin1, "Speichern abgebrochen.",
                                          "Guardado cancelado.", "Salvataggio annullato.",     "Save cancelled."};
constexpr LocalisedText kDeleteCancelled = {"Deleting Cancelled.",         "Effacement annulé."_latin1,
                                            "Löschen abgebrochen."_latin1, "Borrado cancelado.",
                                            "Eliminazione annullata.",     "Delete cancelled."};
// Names no operation, so it can follow any of them; the three texts after it each name theirs.
constexpr LocalisedText kCompleted = {"Completed Successfully.",    "Opération réussie."_latin1,
                                      "Erfolgreich abgeschlossen.", "Operación completada."_latin1,
                                      "Operazione completata.",     "Complete."};
constexpr LocalisedText kDeleteCompleted = {"Delete Completed Successfully.",    "Effacement réussi."_latin1,
                                            "Die Daten wurden gelöscht."_latin1, "Borrado completado.",
                                            "Eliminazione completata.",          "Delete complete."};
constexpr LocalisedText kLoadCompleted = {"Load Completed Successfully.", "Chargement réussi."_latin1,
                                          "Die Daten wurden geladen.",    "Carga completada.",
                                          "Caricamento completato.",      "Load complete."};
constexpr LocalisedText kSaveCompleted = {"Save Completed Successfully.",  "Sauvegarde réussie."_latin1,
                                          "Die Daten wurden gespeichert.", "Guardado completado.",
                                          "Salvataggio completato.",       "Save complete."};
// A plain statement, where the two failures below end in a question about trying again. A popup
// with one of those needs choices that can answer it, while this one only has to be acknowledged.
constexpr LocalisedText kDeleteFailed = {
    "Delete failed.",          "L'effacement a échoué."_latin1, "Löschen fehlgeschlagen."_latin1,
    "No se ha podido borrar.", "Eliminazione non riuscita.",    "Could not delete."};

constexpr LocalisedText kSaveFailed = {
    "Saving failed. Retry?",
    "La sauvegarde a échoué. Réessayer\u00A0?"_latin1,
    "Speichern fehlgeschlagen. Erneut versuchen?",
    "No se ha podido guardar. ¿Reintentar?"_latin1,
    "Salvataggio non riuscito. Riprovare?",
    "Could not save. Try again?",
};

// Differs from kSaveFailed in saying that an existing save was being replaced, and so has an index
// of its own.
constexpr LocalisedText kOverwriteFailed = {
    "Overwrite failed. Retry?",
    "Impossible d'écraser la sauvegarde. Réessayer\u00A0?"_latin1,
    "Überschreiben fehlgeschlagen. Erneut versuchen?"_latin1,
    "No se ha podido sobrescribir. ¿Reintentar?"_latin1,
    "Sovrascrittura non riuscita. Riprovare?",
    "Could not overwrite. Try again?",
};

}  // namespace

// Messages by index, each with its text and the arguments for its placeholders. The number of
// arguments has to match the number of %s in the text, in all six columns, since one list serves
// every language. The lambda runs at compile time, so an index past 68 stops the build instead of
// writing outside the array. No index is assigned twice, which leaves the order of the assignments
// without effect.
constexpr std::array<SaveMessageEntry, 69> ZRMemCardMsg = [] {
    using enum SaveArgument;
    // Starts every entry out empty. Indices that get no assignment below, namely 18, 20, 22, 30,
    // 32, 34, 36, 41 to 43, 46 and 60 to 65, stay that way, without text or arguments.
    std::array<SaveMessageEntry, 69> table = {};

    // Messages about memory cards, which this console has no wording for.
    table[3] = {Untranslated("<Inavlid message>")};
    // A placeholder takes no arguments and reads the same in every language, so an index that ends
    // up here still has something to show.
    for (const size_t index : {4, 5, 33, 40, 55, 56})
        table[index] = {Untranslated("<Invalid message>")};
    for (const size_t index : {17, 19, 21, 25, 26, 27, 31, 35, 48, 53})
        table[index] = {Untranslated("<invalid message>")};

    // The inner braces list the arguments in the order of the placeholders; here one save type
    // fills the one %s.
    table[0] = {kNoValidSave, {SaveTypeWord}};
    // Two indices share one wording, and the chained assignment copies text and arguments
    // together, so the entries cannot drift apart.
    table[1] = table[49] = {kLacksBlocks, {BlocksNeeded}};
    table[2] = {kLacksBlocksForAll, {BlocksNeeded}};
    table[6] = {kConfirmLoad, {SaveTypeWord}};
    table[7] = {kConfirmSave};
    table[8] = {kConfirmDelete};
    // Asking before an overwrite has two indices, as has the shortage of blocks above; both show
    // the save type.
    table[9] = table[51] = {kConfirmOverwrite, {SaveTypeWord}};
    table[10] = {kLoading, {SaveTypeWord}};
    table[11] = table[12] = table[52] = {kSaving};
    table[13] = {kDeleting};
    table[14] = {kLoadCancelled};
    table[15] = {kSaveCancelled};
    table[16] = {kDeleteCancelled};
    table[23] = {kPleaseWait};
    table[24] = {kAccessing};
    table[28] = {kFileCorrupt};
    table[29] = {kCompleted};
    table[37] = {kDeleteCompleted};
    table[38] = {kLoadCompleted};
    // Index 54 repeats the result of a save, just as 49, 51 and 52 repeat texts from the start of
    // the table.
    table[39] = table[54] = {kSaveCompleted};
    table[44] = {kHandsOff};
    table[45] = {kSaveFailed};
    table[47] = {kLacksFiles};
    table[50] = {kOverwriteFailed};
    table[57] = {kRemoteInterrupted, {SubNumber}};
    table[58] = {kConfirm};
    table[59] = {kDeleteFailed};
    table[66] = {kMemoryFull};
    table[67] = {kMemoryDamaged};
    // The highest index in use, which gives the array its size of 69. A message added after it
    // means raising that size as well.
    table[68] = {kConnectNunchuk, {SubNumber}};
    return table;
}();

// Button labels by position: "Ok" is 0, "Retry" is 7 and the switch to PAL is 15. A row put in
// anywhere but at the end renumbers all that follow. The outer pair of braces is for std::array
// and the inner one for the plain array inside it; with a single pair the first row would be taken
// for the whole content. Too many rows fail to compile, but too few leave empty labels at the end.
constexpr std::array<LocalisedText, 16> ZRMemCardChoicesTable = {{
    {"Ok", "OK", "OK", "Aceptar", "OK", "Ok"},
    {"Cancel", "Annuler", "Abbrechen", "Cancelar", "Annulla", "Cancel"},
    {"Yes", "Oui", "Ja", "Sí"_latin1, "Sì"_latin1, "Yes"},
    {"No", "Non", "Nein", "No", "No", "No"},
    {"Continue", "Continuer", "Weiter", "Continuar", "Continua", "Continue"},
    {"Continue without saving", "Continuer sans sauvegarder", "Weiter ohne Speichern", "Continuar sin guardar",
     "Continua senza salvare", "Continue without saving"},
    {"Continue without loading", "Continuer sans charger", "Weiter ohne Laden", "Continuar sin cargar",
     "Continua senza caricare", "Continue without loading"},
    {"Retry", "Réessayer"_latin1, "Erneut versuchen", "Reintentar", "Riprova", "Retry"},
    {"Quit", "Quitter", "Beenden", "Salir", "Esci", "Quit"},
    {"Return to the Wii Menu", "Retourner au menu Wii", "Zurück zum Wii-Menü"_latin1, "Volver al menú de Wii"_latin1,
     "Torna al menu Wii", "Manage Files"},
    {"Delete File", "Effacer le fichier", "Datei löschen"_latin1, "Borrar el archivo", "Elimina il file", "Delete"},
    {"Enable Autosave", "Activer la sauvegarde automatique", "Automatisch speichern", "Activar el autoguardado",
     "Attiva il salvataggio automatico", "Enable Autosave"},
    {"Choose existing file", "Choisir un fichier existant", "Vorhandene Datei wählen"_latin1,
     "Elegir un archivo existente", "Scegli un file esistente", "Choose existing file"},
    {"Test NTSC 60hz Output", "Tester la sortie NTSC 60 Hz", "NTSC-Ausgabe (60 Hz) testen",
     "Probar la salida NTSC a 60 Hz", "Prova l'uscita NTSC a 60 Hz", "Test NTSC 60hz Output"},
    {"Set Video Mode to NTSC (60hz)", "Passer en mode NTSC (60 Hz)", "Auf NTSC (60 Hz) umschalten",
     "Cambiar al modo NTSC (60 Hz)", "Passa al modo NTSC (60 Hz)", "Set Video Mode to NTSC (60hz)"},
    {"Set Video Mode to PAL (50hz)", "Passer en mode PAL (50 Hz)", "Auf PAL (50 Hz) umschalten",
     "Cambiar al modo PAL (50 Hz)", "Passa al modo PAL (50 Hz)", "Set Video Mode to PAL (50hz)"},
}};

// As arguments of messages, these have at most 11 characters.
constexpr std::array<LocalisedText, 6> ZRMemCardSaveTypesTable = {{
    {"Game", "Partie", "Spiel", "Partida", "Partita", "Game"},
    {"Player", "Joueur", "Spieler", "Jugador", "Giocatore", "Player"},
    {"Settings", "Réglages"_latin1, "Optionen", "Ajustes", "Opzioni", "Settings"},
    {"Profile", "Profil", "Profil", "Perfil", "Profilo", "Profile"},
    {"Patch", "Correctif", "Patch", "Parche", "Patch", "Patch"},
    {"Account", "Compte", "Konto", "Cuenta", "Account", "Account"},
}};

// A bare word without %s, like the two that follow, so nothing can be formatted into it; a save
// type has to be joined on from outside.
constexpr LocalisedText ZRMemCardSaveText = {"Save", "Sauvegarder", "Speichern", "Guardar", "Salva", "Save"};
constexpr LocalisedText ZRMemCardLoadText = {"Load", "Chargement", "Laden", "Cargar", "Carica", "Load"};
constexpr LocalisedText ZRMemCardDeleteText = {"Delete", "Effacer", "Löschen"_latin1, "Borrar", "Elimina", "Delete"};
// Already names what is deleted, and appears in English whatever the language.
constexpr LocalisedText ZRMemCardDeleteProfileText = Untranslated("Delete Profile");
// A complete title that needs nothing added. Its sixth column repeats the first, as it does in the
// other titles.
constexpr LocalisedText ZRMemCardAlertText = {"Save Game Alert",
                                              "Alerte de sauvegarde",
                                              "Speicherstand-Warnung",
                                              "Alerta de proceso de guardado",
                                              "Avvertimento per il salvataggio",
                                              "Save Game Alert"};
// The first line holds the five languages, and the second only the sixth column.
constexpr LocalisedText ZRMemCardControllerAlertText = {
    "Controller Alert", "Alerte Manette", "Controller-Warnung", "Alerta de mando", "Avvertimento per il controller",
    "Controller Alert"};

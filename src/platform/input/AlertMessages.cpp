/*
 * Holds the wording of the controller alerts in six texts per message, as constant tables.
 * ControllerAlerts::DisplayPopup picks a row by the message's number and a text by the system's
 * language, then formats the player's number into it. Texts with letters outside ASCII carry the
 * _latin1 suffix, while the plain literals here are pure ASCII.
 */
#include "platform/input/AlertMessages.h"

#include "platform/util/Latin1.h"

// The rows must keep the order of AlertMessage, since its value is the index: LowBattery is 2 and
// gets the third row. The player's number arrives as a one-digit string, so the placeholder has to
// stay %s. A %d, or a second placeholder, would make snprintf read an argument of the wrong type
// or one that was not passed.
constexpr std::array<LocalisedText, 4> ZRInputControllerPullTable = {{
    {
        "Communications with the Wii Remote of player %s have been interrupted. Press the A Button to continue.",
        "La connexion avec la télécommande Wii du joueur %s a été interrompue. Appuyez sur le bouton A pour continuer."_latin1,
        "Die Verbindung zur Wii-Fernbedienung von Spieler %s wurde unterbrochen. Drücke den A-Knopf, um fortzufahren."_latin1,
        "La conexión con el mando de Wii del jugador %s se ha interrumpido. Pulsa el Botón A para continuar."_latin1,
        "Il collegamento con il telecomando del Giocatore %s, si è interrotto. Premere il pulsante A per continuare."_latin1,
        "Wii Remote %s. Communications with the Wii Remote have been interrupted. Press the A Button to continue.",
    },
    {
        "Player %s, please position yourself closer to your television and press the A Button.",
        "Joueur %s, veuillez vous placer à une distance raisonnable du téléviseur et appuyer sur le bouton A."_latin1,
        "Wii-Fernbedienung %s. Bitte verringere den Abstand zum Fernseher und drücke den A-Knopf."_latin1,
        "Jugador %s. Acércate más al televisor y pulsa el Botón A."_latin1,
        "Telecomando Wii %s, avvicinarsi al televisore e premere il pulsante A.",
        "Wii Remote %s, please position yourself closer to your television and press the A Button.",
    },
    {
        "Player %s, the battery charge is running low on your Wii Remote. Press the A Button.",
        "Les piles de la télécommande Wii du joueur %s sont presque vides. Appuyez sur le bouton A."_latin1,
        "Die Ladung der Batterien in der Wii-Fernbedienung von Spieler %s lässt nach. Drücke den A-Knopf."_latin1,
        "Las pilas del mando de Wii del jugador %s están a punto de agotarse. Pulsa el Botón A."_latin1,
        "Le batterie del telecomando del Giocatore %s sono quasi scariche. Premere il pulsante A.",
        "Wii Remote %s, the battery charge is running low. Press the A Button.",
    },
    {
        "Player %s, Please Connect the Nunchuk to the Wii Remote and press the A Button.",
        "Joueur %s, veuillez connecter le Nunchuk à la télécommande Wii et appuyer sur le bouton A."_latin1,
        "Spieler %s, bitte schließe das Nunchuk an die Wii-Fernbedienung an und drücke den A-Knopf."_latin1,
        "Jugador %s. Conecta el Nunchuk al mando de Wii y pulsa el Botón A."_latin1,
        "Giocatore %s, collegare il Nunchuk al telecomando Wii e premere il pulsante A.",
        "Wii Remote %s, Please Connect the Nunchuk to the Wii Remote and press the A Button.",
    },
}};

// The index of a row also serves as the id of the popup's option, so the single choice has id 0.
constexpr std::array<LocalisedText, 1> ZRInputChoicesTable = {{{"Ok", "Ok", "Ok", "Aceptar", "Ok", "Ok"}}};

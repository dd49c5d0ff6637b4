#include "app/TextCatalogue.h"

#include "app/InterfaceTexts.h"
#include "app/core/FileCommands.h"

#include <array>
#include <utility>

namespace {

// The message and caption variables. A line feed in a message starts a new
// line of the message box.
const std::pair<QString TInterfaceTexts::*, TextPair> kMessages[] = {
    {&TInterfaceTexts::MsgInitError, {"Error occured during initialization", "Fehler bei der Initialisierung"}},
    {&TInterfaceTexts::MsgImageTooWide,
     {"Image is too wide. Do you want it to be scaled to fit?", "Soll die Bildgröße angepasst werden?"}},
    {&TInterfaceTexts::MsgRideNotSupported,
     {" This is a \"Ride\" object and cannot be handled by this version of the editor",
      " Dies ist eine Attraktion und kann mit dieser Version des Editors nicht bearbeitet werden"}},
    {&TInterfaceTexts::MsgSceneryGroupNotSupported,
     {" This is a \"Scenery Group\" file and cannot be handled by this version of the editor",
      " Dies ist eine Szeneriegruppe und kann mit dieser Version des Editors nicht bearbeitet werden"}},
    {&TInterfaceTexts::MsgWaterNotSupported,
     {" This is a \"Water\" object and cannot be handled by this version of the editor",
      " Dies ist ein Wasserobjekt und kann mit dieser Version des Editors nicht bearbeitet werden"}},
    {&TInterfaceTexts::MsgTypeNotSupported,
     {" This file holds an object of type %1, a kind this version of the editor cannot handle",
      " Diese Datei enthält ein Objekt vom Typ %1, das diese Version des Editors nicht bearbeiten kann"}},
    {&TInterfaceTexts::MsgCannotBeSaved,
     {"This object opens, but it cannot be saved as it is:", "Dieses Objekt lässt sich öffnen, aber so nicht speichern:"}},
    {&TInterfaceTexts::MsgDefaultFile,
     {" is a default file and cannot be replaced.\nPlease select a different file name.",
      " Standarddateien können nicht ersetzt werden.\nBitte einen anderen Dateinamen wählen."}},
    {&TInterfaceTexts::MsgFileExists,
     {" already exists.\nDo you want to replace it?", " existiert bereits.\nÜberschreiben?"}},
    {&TInterfaceTexts::MsgFileNameTooLong,
     {"File name must be no more than 8 characters", "Dateiname darf höchstens 8 Zeichen haben"}},
    {&TInterfaceTexts::MsgFileExtension, {"File extension must be \".dat\"", "Dateiendung muss \".dat\" sein"}},
    {&TInterfaceTexts::MsgSequenceDelete,
     {"Continuous mode animation objects must have a sequence length\n"
      "which is a power of 2. Deletion at this time will result in\n"
      "removal of multiple lines. Do you want to proceed?",
      "Durchgehende Animationen müssen eine Sequenzanzahl haben, die ein\n"
      "vielfaches von 2 ist. Das Löschen dieses Schrittes wird das\n"
      "Löschen weiterer Zeilen zur Folge haben. Fortfahren?"}},
    {&TInterfaceTexts::MsgTextNotInCodePage,
     {"Object files hold only Western European letters: this character cannot be saved",
      "Objektdateien enthalten nur westeuropäische Buchstaben: dieses Zeichen kann nicht gespeichert werden"}},
    {&TInterfaceTexts::CaptionDescription, {"Description", "Beschreibung"}},
    {&TInterfaceTexts::CaptionCapacity, {"Capacity", "Kapazität"}},
    {&TInterfaceTexts::CaptionTitle, {"Title", "Titel"}},
};

// Index: object type, or 10 + sub type for a ride that is no shop.
const std::array<TextPair, 15> kObjectTypeNames = {{
    {"Shop", "Laden"},
    {"Small Scenery", "kleine Szenerie"},
    {"Large Scenery", "große Szenerie"},
    {"Wall/Fence", "Wand/Zaun"},
    {"Banner", "Schild"},
    {"Path", "Weg"},
    {"Path Addition", "Wegzusatz"},
    {"Scenery Group", "Szeneriegruppe"},
    {"Park Entrance", "Parktor"},
    {"Water", "Wasser"},
    {"Scenario Text", "Szenariotext"},
    {"Ride-Static", "Ride-Static"},
    {"Ride-Animated", "Ride-Animated"},
    {"Ride-Tower", "Ride-Tower"},
    {"Ride-Tracked", "Ride-Tracked"},
}};

// Index: the shop item number; the numbers the game does not sell are empty.
const std::array<TextPair, 54> kShopItemNames = {{
    {"Balloon", "Ballons"},              // 0
    {"Souvenir", "Andenken"},            // 1
    {"Map", "Wegweiser"},                // 2
    {"", ""},                            // 3
    {"Umbrella", "Regenschirm"},         // 4
    {"Cola", "Cola"},                    // 5
    {"Burger", "Burger"},                // 6
    {"Fries", "Fritten"},                // 7
    {"Ice Cream", "Eis"},                // 8
    {"Candy Floss", "Zuckerwatte"},      // 9
    {"", ""},                            // 10
    {"", ""},                            // 11
    {"", ""},                            // 12
    {"Pizza", "Pizza"},                  // 13
    {"", ""},                            // 14
    {"Popcorn", "Popcorn"},              // 15
    {"Hotdog", "HotDogs"},               // 16
    {"Seafood", "Meeresfrüchte"},        // 17
    {"Hat", "Hüte"},                     // 18
    {"Candy Apple", "Karameläpfel"},     // 19
    {"T-shirt", "T-Shirts"},             // 20
    {"Doughnut", "Doughnuts"},           // 21
    {"Coffee", "Kaffee"},                // 22
    {"", ""},                            // 23
    {"Chicken", "Hühnchen"},             // 24
    {"Lemonade", "Limonade"},            // 25
    {"", ""},                            // 26
    {"", ""},                            // 27
    {"", ""},                            // 28
    {"", ""},                            // 29
    {"", ""},                            // 30
    {"", ""},                            // 31
    {"", ""},                            // 32
    {"", ""},                            // 33
    {"", ""},                            // 34
    {"Pretzel", "Brezeln"},              // 35
    {"Hot Chocolate", "Heiße Schokolade"}, // 36
    {"Ice Tea", "Eistee"},               // 37
    {"Funel Cake", "Kuchen"},            // 38
    {"Sunglasses", "Sonnenbrillen"},     // 39
    {"Beef Noodle", "Fleischnudeln"},    // 40
    {"Fried Noodle", "Nudeln"},          // 41
    {"Wonton Soup", "Wonton-Suppe"},     // 42
    {"Meatball Soup", "Fleischklößchen-Suppe"}, // 43
    {"Star Fruit", "Sternfrucht"},       // 44
    {"Soybean Milk", "Sojabohne Milch"}, // 45
    {"Sujongkwa", "Sujongkwa"},          // 46
    {"Sub Sandwich", "U-Boot Sandwich"}, // 47
    {"Cookie", "Kekse"},                 // 48
    {"", ""},                            // 49
    {"", ""},                            // 50
    {"", ""},                            // 51
    {"Roast Sausage", "Bratwurst"},      // 52
    {"None", "nichts"},                  // 53: no item, and every number above
}};

// Index: the ride type number. The names are the same in both languages.
const std::array<const char*, 91> kRideTypeNames = {{
    "Spiral RC",        "Stand Up",         "Susp Swinging",    "Inverted",         "Junior RC",       // 0-4
    "Mini Railway",     "Monorail",         "Mini Susp",        "Boats",            "Wood Mouse",      // 5-9
    "Single Rail",      "Car Ride",         "Freefall",         "Bobsled",          "Obs Tower",       // 10-14
    "Steel Looping",    "Water Slide",      "Mine Train",       "Chairlift",        "Corkscrew",       // 15-19
    "Maze",             "Spiral Slide",     "Go Karts",         "Log Flume",        "River Rapids",    // 20-24
    "Bumper Cars",      "Pirate Ship",      "Inverting Ship",   "Food Stall",       "",                // 25-29
    "Drink Stall",      "",                 "Souvenir",         "Carousel",         "",                // 30-34
    "Info Kiosk",       "Restroom",         "Ferris Wheel",     "Motion Sim",       "3D Cinema",       // 35-39
    "Top Spin",         "Space Rings",      "Rev Freefall",     "Elevator",         "Vertical RC",     // 40-44
    "ATM",              "Twister",          "Haunted House",    "Fisrt Aid",        "Circus",          // 45-49
    "Ghost Train",      "Hyper Twister RC", "Wooden RC",        "Side Friction",    "Steel Mouse",     // 50-54
    "Multi-Dim RC",     "",                 "Flying",           "",                 "Virgina Reel",    // 55-59
    "Splash Boats",     "Mini Helicopter",  "Laydown RC",       "Susp Monorail",    "",                // 60-64
    "Reverser",         "Heartline",        "Mini Golf",        "Giga Coaster",     "Roto Drop",       // 65-69
    "Saucers",          "Crooked House",    "Monorail Cycles",  "Compact Inverted", "Water Coaster",   // 70-74
    "Air Powered",      "Inv Hairpin",      "Magic Carpet",     "Submarine",        "River Rafts",     // 75-79
    "",                 "Enterprise",       "",                 "",                 "",                // 80-84
    "",                 "Inv Impule",       "Mini RC",          "Mine Ride",        "",                // 85-89
    "LIM",                                                                                             // 90
}};

// The about notice: a disclaimer, then how to install a new object. Each
// paragraph is one running line that the memo wraps.
const TextPair kAboutNotice[] = {
    {"Brindle is an unofficial utility for the commercial game Kestrova. ",
     "Brindle ist ein inoffizielles Hilfsprogramm für das kommerzielle Spiel Kestrova. "},
    {"Kestrova is the property of its author and is distributed by Orvana. ",
     "Kestrova ist Eigentum seines Autors und wird von Orvana vertrieben. "},
    {"This program is in no way affiliated with or recognised by them, and they do not support it.\r\n\r\n",
     "Dieses Programm steht in keinerlei Verbindung zu ihnen, wird von ihnen nicht anerkannt und nicht "
     "unterstützt.\r\n\r\n"},
    {"Brindle edits and creates scenery objects for Kestrova. ",
     "Brindle bearbeitet und erstellt Szenerieobjekte für Kestrova. "},
    {"To install a new object, save it in the game's \"OBJDATA\" folder. ",
     "Um ein neues Objekt zu installieren, speichern Sie es im Ordner \"OBJDATA\" des Spiels. "},
    {"The next time you run the game, it installs the new item automatically. ",
     "Beim nächsten Start installiert das Spiel das neue Objekt automatisch. "},
    {"Then run the game's scenario editor, select \"advanced\" and the matching category, "
     "and scroll through the list to find the name of your new item. ",
     "Starten Sie dann den Szenario-Editor des Spiels, wählen Sie den Modus \"Fortgeschrittene\" und die "
     "passende Kategorie und blättern Sie in der Liste, bis Sie den Namen Ihres neuen Objekts finden. "},
    {"Give your object its name within this editor, and provide translations if possible.",
     "Geben Sie Ihrem Objekt in diesem Editor seinen Namen, nach Möglichkeit mit Übersetzungen."},
};

} // namespace

// Overwrites the texts in place, so calling it again with the other number is how a language
// switch is done. The strings are assigned by value: a QString that was copied out of the object
// earlier keeps its old language until its owner fetches it again. A member of TInterfaceTexts
// that no table here covers is left as it was.
void SetInterfaceTexts(TInterfaceTexts& texts, std::int32_t language)
{
    // The check comes before the first assignment, so a bad number cannot leave the texts half
    // changed. Without it, language 2 would load English, since InLanguage takes the German text
    // for 1 and the English one for everything else.
    if (!IsInterfaceLanguage(language))
        return;
    // Each row pairs a pointer to a QString member with its two texts, and texts.*variable is that
    // member in the caller's object. With language 1 the row for CaptionTitle thus sets
    // texts.CaptionTitle to "Titel". A new message needs only its member and a row in kMessages;
    // this loop stays as it is. If two rows named the same member, the later one would win.
    for (const auto& [variable, text] : kMessages)
        texts.*variable = InLanguage(text, language);
    // The position is copied unchanged, so the order of the rows is what gives a name its meaning:
    // a ride of sub type 2 that is no shop is looked up at 10 + 2 = 12, "Ride-Animated". The bound
    // comes from the table here, so the destination must have room for indexes 0 to 14.
    for (std::size_t i = 0; i < kObjectTypeNames.size(); ++i)
        texts.ObjectTypeNames[i] = InLanguage(kObjectTypeNames[i], language);
    // Empty rows are copied too, which keeps the index equal to the item number; dropping them
    // would shift every later name, and item 4 would no longer read "Umbrella". The last row, 53,
    // has to stay "None", because app::ShopItemNameIndex sends every larger number there, for
    // example NoShopItem, 255.
    for (std::size_t i = 0; i < kShopItemNames.size(); ++i)
        texts.ShopItemNames[i] = InLanguage(kShopItemNames[i], language);
    // These are plain strings instead of pairs, so InLanguage is not involved and a language
    // switch writes the same names again. Unnamed ride types, such as 29, become empty strings and
    // hold their place, so that 30 remains "Drink Stall".
    for (std::size_t i = 0; i < kRideTypeNames.size(); ++i)
        texts.RideTypeNames[i] = QString::fromUtf8(kRideTypeNames[i]);
}

QString RefusalText(const TInterfaceTexts& texts, app::OpenVerdict verdict, int objectType)
{
    switch (verdict) {
    case app::OpenVerdict::RideNotSupported:
        return texts.MsgRideNotSupported;
    case app::OpenVerdict::SceneryGroup:
        return texts.MsgSceneryGroupNotSupported;
    case app::OpenVerdict::Water:
        return texts.MsgWaterNotSupported;
    case app::OpenVerdict::Unknown:
        return texts.MsgTypeNotSupported.arg(objectType);
    case app::OpenVerdict::Open:
        break;
    }
    return QString();
}

// The pieces are meant to be joined in order with nothing in between, as each brings its own
// ending: a space within a paragraph, the line breaks after the third piece, and nothing after the
// last. Adding a separator would double the spaces, and reordering the rows would move the
// paragraph break. Both languages have the same number of pieces, since each row holds the pair.
QStringList AboutNoticePieces(std::int32_t language)
{
    QStringList pieces;
    // Guards against the English fallback of InLanguage, as in SetInterfaceTexts, but here a bad
    // number gives an empty list instead of leaving older texts in place.
    if (IsInterfaceLanguage(language)) {
        // The list is built anew from the table on each call, so the caller owns its pieces and
        // may change them freely.
        for (const TextPair& piece : kAboutNotice)
            pieces.append(InLanguage(piece, language));
    }
    return pieces;
}

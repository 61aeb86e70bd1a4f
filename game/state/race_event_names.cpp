/*
 * Supplies random display names from a fixed table. The table holds pointers to string literals
 * and is set up at compile time, so it can be read even while other static objects are still being
 * constructed. Its size is RaceEventNames::Count, which must match the number of names: one name
 * too many does not compile, while one too few compiles and leaves a null pointer at the end. The
 * order of the names does not matter to the selection, so a new one can go anywhere as long as
 * Count changes with it.
 */
#include "game/state/race_event_names.h"

#include "engine/random.h"

namespace game {

// clang-format off
const std::array<const char*, RaceEventNames::Count> RaceEventNames::Names{
    "Albel", "Aldan", "Alka", "Allo", "Almo", "Alpi", "Alrek", "Also", "Alven", "Alzo",
    "AvaPo", "BenLu", "Boby", "Bodor", "Bolo", "Bomi", "Bono", "Bora", "Boso", "Boton",
    "Bovin", "Bribel", "Bridor", "Brilix", "Brilyn", "Brimo", "Brira", "Bririn", "Brita", "Briven",
    "Cabel", "Cadan", "Caka", "Calo", "Camo", "Capi", "Carek", "Cata", "Caven", "Cazo",
    "Corby", "Corka", "Corlo", "Cormi", "Corno", "Correk", "Corso", "Corton", "Corvin", "Daby",
    "Dador", "Dalix", "Dalyn", "Dano", "Dara", "Darin", "Data", "Davin", "Drubel", "Drudan",
    "Druka", "Drulyn", "Drumo", "Drupi", "Drurek", "Druta", "Druven", "Druzo", "Elby", "EliRa",
    "Elka", "Ello", "Elmi", "Elpi", "Elrek", "Elso", "Elton", "Elzo", "Fenby", "Fendor",
    "Fenlix", "Fenmi", "Fenno", "Fenra", "Fenrin", "Fenton", "Fenvin", "Fibel", "Fidan", "Filix",
    "Filyn", "Fimo", "Fipi", "Firin", "Fita", "Fiven", "Fizo", "Gildan", "Gilka", "Gillo",
    "Gilmi", "Gilpi", "Gilrek", "Gilso", "Gilven", "Gilzo", "Guby", "Gudor", "Gulo", "Gumi",
    "Guno", "Gura", "Guso", "Guton", "Guvin", "Habel", "Hador", "Halix", "Halyn", "Hamo",
    "Hara", "Harin", "Hata", "Haven", "Holbel", "Holdan", "Holka", "Hollo", "Holmo", "Holpi",
    "Holrek", "Holso", "Holven", "Holzo", "IdaSu", "Ioby", "Iodor", "Iolo", "Iomi", "Iono",
    "Iorek", "Ioso", "Ioton", "Iovin", "Jaby", "Jador", "Jalix", "Jalyn", "Jano", "Jara",
    "Jarin", "Jata", "Javin", "JoKa", "Junbel", "Jundan", "Junka", "Junlyn", "Junmo", "Junpi",
    "Junrek", "Junta", "Junven", "Junzo", "KaiZo", "Kiby", "Kika", "Kilo", "Kimi", "Kino",
    "Kirek", "Kiso", "Kiton", "Kizo", "Korby", "Kordor", "Korlix", "Kormi", "Korno", "Korra",
    "Korrin", "Korton", "Korvin", "LeoMi", "Linbel", "Lindan", "Linlix", "Linlyn", "Linmo", "Linpi",
    "Linrin", "Linta", "Linven", "Linzo", "Ludan", "Luka", "Lulo", "Lumi", "Lupi", "Lurek",
    "Luso", "Luton", "Luzo", "Marby", "Mardor", "Marlix", "Marmi", "Marno", "Marra", "Marso",
    "Marton", "Marvin", "MaxRo", "Mobel", "Modor", "Molix", "Molyn", "Momo", "Mora", "Morin",
    "Mota", "Moven", "Nebel", "Nedan", "Neka", "Nelo", "Nemo", "Nepi", "Nerek", "Neso",
    "Neven", "Nezo", "Norby", "Nordor", "Norlo", "Normi", "Norno", "Norra", "Norso", "Norton",
    "Norvin", "Olbel", "Oldor", "Ollix", "Ollyn", "Olno", "Olra", "Olrin", "Olta", "Olvin",
    "Pabel", "Padan", "Paka", "Palyn", "Pamo", "Papi", "Parek", "Pata", "Paven", "Pazo",
    "Perby", "Perka", "Perlo", "Permi", "Perno", "Perrek", "Perso", "Perton", "Pervin", "Quiby",
    "Quidor", "Quilix", "Quilyn", "Quino", "Quira", "Quirin", "Quiton", "Quivin", "RayDo", "Ribel",
    "Ridan", "Rilix", "Rilyn", "Rimo", "Ripi", "Ririn", "Rita", "Riven", "Rizo", "Rosdan",
    "Roska", "Roslo", "Rosmi", "Rospi", "Rosrek", "Rosso", "Roston", "Roszo", "Saby", "Sador",
    "Salix", "Sami", "SamVi", "Sano", "Sara", "Sarin", "Saton", "Savin", "Solbel", "Soldan",
    "Sollix", "Sollyn", "Solmo", "Solra", "Solrin", "Solta", "Solven", "TedNo", "Tibel", "Tidan",
    "Tika", "Tilo", "TimBo", "Timo", "Tipi", "Tirek", "Tiso", "Tiven", "Tizo", "Torby",
    "Tordor", "Torlo", "Tormi", "Torno", "Torra", "Torso", "Torton", "Torvin", "UmaLi", "Urbel",
    "Urdor", "Urlix", "Urlyn", "Urmo", "Urra", "Urrin", "Urta", "Urvin", "Velbel", "Veldan",
    "Velka", "Vellyn", "Velmo", "Velpi", "Velrek", "Velta", "Velven", "Velzo", "Viby", "Vika",
    "Vilo", "Vimi", "Vino", "Virek", "Viso", "Viton", "Vivin", "Waby", "Wador", "Walix",
    "Walyn", "Wano", "Wara", "Warin", "Wata", "Wavin", "Wynbel", "Wyndan", "Wynka", "Wynlyn",
    "Wynmo", "Wynpi", "Wynrin", "Wynta", "Wynven", "Wynzo", "Xadan", "Xaka", "Xalo", "Xami",
    "Xapi", "Xarek", "Xaso", "Xaton", "Xazo", "Yoby", "Yodor", "Yolix", "Yomi", "Yono",
    "Yora", "Yorin", "Yoton", "Yovin", "Zebel", "Zed9", "Zedan", "Zelix", "Zelyn", "Zemo",
    "Zepi", "Zerin", "Zeta", "Zeven"
};
// clang-format on

std::string RaceEventNames::GetRandomName() {
    // The index has to stay within 0 to Count - 1, so this relies on the integer form of Range
    // leaving out its upper bound: for a table of three names the draws would be 0, 1 and 2. Count
    // is cast to int for that call, and the result back to the unsigned type that indexes the
    // array. The returned std::string is a fresh copy that belongs to the caller. No record is
    // kept of names already given out, so two calls can return the same one; a caller that needs
    // different names has to compare them and draw again.
    return Names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Count)))];
}

}  // namespace game

/*
 * Supplies the fixed wording of the collection book, where each entry holds the same text in
 * Japanese, English and Spanish, in that order. Position is the only key: no row carries its form
 * number, so a row inserted, dropped or moved gives other forms the wrong name and note without
 * any error. Both lookups hand out references into constant tables that live as long as the
 * program, so callers need not copy the text. Line breaks are written into the strings by hand, so
 * changed wording needs its breaks placed anew.
 */
#include "book_text.hpp"

#include <array>

namespace artgen {

namespace {

// clang-format off
const std::array<FormText, 20> kTexts{{
  {{"プッコ", "Pucco", "Pucco"},
   {"あたまの ふたばが じまんの ちいさな プッコ。\nおひさまと おひるねが だいすき。", "A little meadow pucco, proud of the sprout\non its head. Loves sunshine and naps.", "Un pequeño pucco del prado, orgulloso del brote\nde su cabeza. Le encantan el sol y la siesta."}},
  {{"コロッコ", "Rollo", "Rolo"},
   {"まるい みみが はえてきた。\nうれしいと ころころ ころがって すすむ。", "Round ears have popped up. When it is happy\nit rolls along instead of walking.", "Le salieron orejitas redondas. Cuando está feliz\nva rodando en lugar de caminar."}},
  {{"ポムッコ", "Pompom", "Pompón"},
   {"くるんと まいた しっぽが チャームポイント。\nせなかの もようは ひとりずつ ちがう。", "Its curly tail is its charm point. No two\nhave the same spots on their backs.", "Su cola rizada es su encanto. No hay dos\ncon las mismas manchas en la espalda."}},
  {{"ニャッコ", "Whiskit", "Bigotín"},
   {"ぴんと たった みみと ひげで\nかぜの においを かぎわける。", "Perky ears and whiskers let it sniff out\nwhich way the wind is blowing.", "Con sus orejas tiesas y sus bigotes\nhuele hacia dónde sopla el viento."}},
  {{"モチッコ", "Mochibun", "Mochibollo"},
   {"もちもちの からだで どっしり。\nあるくたびに じめんが ズシンと ゆれる。", "A soft, squishy, sturdy body.\nThe ground goes thud with every step.", "Un cuerpo blandito y robusto.\nEl suelo retumba a cada paso."}},
  {{"ライオッコ", "Manelet", "Melenito"},
   {"ふさふさの たてがみが はえそろった。\nのはらの みんなに したわれている。", "Its fluffy mane has grown in full.\nThe whole meadow looks up to it.", "Su melena esponjosa ya está completa.\nTodo el prado lo admira."}},
  {{"ガオッコ", "Roarco", "Rugidón"},
   {"もえる しっぽと つのを もつ のはらの ぬし。\nひとこえで くもが ふきとぶ。", "Lord of the meadow, with a blazing tail and\nhorns. One roar blows the clouds away.", "Señor del prado, con cola ardiente y cuernos.\nUn rugido aparta las nubes."}},
  {{"キングッコ", "King Pucco", "Rey Pucco"},
   {"ライバルに かって おうかんを てにした。\nきんいろの たてがみが ひかりかがやく。", "It beat its rival and won the crown.\nIts golden mane shines like the sun.", "Venció a su rival y ganó la corona.\nSu melena dorada brilla como el sol."}},
  {{"プッコ", "Pucco", "Pucco"},
   {"あたまの ふたばが じまんの ちいさな プッコ。\nおひさまと おひるねが だいすき。", "A little meadow pucco, proud of the sprout\non its head. Loves sunshine and naps.", "Un pequeño pucco del prado, orgulloso del brote\nde su cabeza. Le encantan el sol y la siesta."}},
  {{"ピョンコ", "Hopple", "Saltín"},
   {"ながい みみで とおくの おとも きこえる。\nぴょんぴょん はねるのが とくい。", "Long ears hear sounds from far away.\nIt is very good at hopping.", "Sus orejas largas oyen sonidos lejanos.\nEs muy bueno dando saltitos."}},
  {{"ミズッコ", "Splashy", "Chapotín"},
   {"しっぽが ひれに なった。\nあたまの たまで あまおとを かんじる。", "Its tail has turned into a fin. The ball on\nits head can feel the rain coming.", "Su cola se volvió una aleta. La bolita de\nsu cabeza siente cuándo va a llover."}},
  {{"ヒレッコ", "Finnet", "Aletín"},
   {"せなかの ひれで かぜを きって はしる。\nすずしい かおで いつも おちついている。", "It cuts through the wind with the fins on\nits back. Always calm and cool.", "Corta el viento con las aletas de su espalda.\nSiempre tranquilo y sereno."}},
  {{"ソラッコ", "Skyfin", "Alacielo"},
   {"ちいさな つばさが はえてきた。\nそらを とぶ ゆめを よく みている。", "Little wings have started to grow.\nIt often dreams of flying.", "Le están creciendo alitas.\nA menudo sueña con volar."}},
  {{"リュウッコ", "Drakelet", "Dragoncín"},
   {"りっぱな つのと つばさを もつ。\nすらりと のびた せは のはらいち。", "Fine horns and wings. Its tall, slim\nfigure is the tallest in the meadow.", "Tiene cuernos y alas magníficos. Su figura\nalta y esbelta es la más alta del prado."}},
  {{"ツキヨッコ", "Crystadon", "Cristalón"},
   {"すいしょうの つのが つきあかりに ひかる。\nそのせは くもに とどくほど。", "Crystal horns glow in the moonlight.\nIt stands so tall it touches the clouds.", "Sus cuernos de cristal brillan con la luna.\nEs tan alto que toca las nubes."}},
  {{"クモッコ", "Cloudwhale", "Nubeballena"},
   {"ライバルに かって そらへ のぼった すがた。\nいまは くもの うえで のんびり ただよう。", "After beating its rival it rose into the sky.\nNow it drifts lazily above the clouds.", "Tras vencer a su rival subió al cielo.\nAhora flota tranquilo sobre las nubes."}},
  {{"キンコロ", "Goldroll", "Rodoro"},
   {"きんいろに かがやく めずらしい プッコ。\nころがった あとには ほしが のこる。", "A rare pucco that shines like gold.\nIt leaves little stars wherever it rolls.", "Un pucco raro que brilla como el oro.\nDeja estrellitas por donde rueda."}},
  {{"ハナピョン", "Blossom Hop", "Saltaflor"},
   {"はなの かおりが する めずらしい プッコ。\nはねると ほしが きらりと ひかる。", "A rare pucco that smells of flowers.\nThe star on its head twinkles as it hops.", "Un pucco raro con olor a flores.\nSu estrella brilla cuando salta."}},
  {{"テンシッコ", "Angelpuff", "Angelito"},
   {"てんしの わっかを もつ めずらしい プッコ。\nいつも ふわふわ ういている。", "A rare pucco with a little halo.\nIt always floats, soft as a feather.", "Un pucco raro con una aureola.\nSiempre flota, suave como una pluma."}},
  {{"ヨゾラッコ", "Starnight", "Nochestrella"},
   {"よぞらの いろを した めずらしい プッコ。\nからだの ほしは ながれぼしの かけら。", "A rare pucco coloured like the night sky.\nThe stars on it are bits of shooting stars.", "Un pucco raro del color de la noche.\nSus estrellas son trocitos de estrellas fugaces."}},
}};

// Row 0 speaks of a round pucco and row 1 of a tall one, so the row order must match the creature
// line given to RareHint. The rows differ only in that phrase. A change to the shared condition,
// all four endings seen, therefore belongs in both rows and in all three languages. Each hint is
// broken into three lines, while a note in kTexts has two.
const std::array<Words, 2> kHints{{
  {"エンディングを ぜんぶ みたあと\nまんまるの すがたに そだてていると\nたまに であえる かも…？",
   "After seeing all four endings, keep raising\na round pucco. Once in a while a level-up\nmay bring you this rare one…",
   "Después de ver los cuatro finales, sigue criando\nun pucco redondo. De vez en cuando, al subir\nde nivel, puede aparecer este raro…"},
  {"エンディングを ぜんぶ みたあと\nすらりの すがたに そだてていると\nたまに であえる かも…？",
   "After seeing all four endings, keep raising\na tall pucco. Once in a while a level-up\nmay bring you this rare one…",
   "Después de ver los cuatro finales, sigue criando\nun pucco alto. De vez en cuando, al subir\nde nivel, puede aparecer este raro…"},
}};
// clang-format on

}  // namespace

const FormText& BookText(int form) { return kTexts.at(static_cast<std::size_t>(form)); }
// Takes 0 or 1, the creature line itself and not a form index, so a caller holding a form has to
// work out its line first. Other values, negative ones included, throw std::out_of_range just as
// in BookText.
const Words& RareHint(int line) { return kHints.at(static_cast<std::size_t>(line)); }

}  // namespace artgen

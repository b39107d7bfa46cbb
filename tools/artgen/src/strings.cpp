#include "strings.hpp"

namespace artgen::txt {

// clang-format off
const Words kGuide{
  "あるくプッコを タップ！\nたおれたら もういちど\nタップして たべよう",
  "Tap a walking pucco\nto knock it over,\nthen tap it to eat it!",
  "¡Toca un pucco y caerá!\nTócalo otra vez\npara comértelo."};

const Words kFirstQuery{
  "プッコのようすが かわってきた！\nすらりと のびる すがたに\nそだてますか？",
  "Your pucco is changing!\nShall it grow up tall and cool?",
  "¡Tu pucco está cambiando!\n¿Quieres que crezca alto y fresco?"};
const Words kFirstYes{"すらり", "Tall!", "¡Alto!"};
const Words kFirstNo{"まんまる", "Round", "Redondo"};

const Words kLastQuery{
  "ライバルがあらわれそう…！\nたたかいますか？",
  "A rival is coming…!\nWill you stand and fight?",
  "¡Se acerca un rival…!\n¿Quieres pelear?"};
const Words kLastYes{"たたかう", "Fight!", "¡Pelear!"};
const Words kLastNo{"やめておく", "Not now", "Ahora no"};

const Words kRetryQuery{
  "あたらしいプッコを そだてますか？\nずかんは そのまま のこります",
  "Raise a brand-new pucco?\nYour book keeps every pucco you met.",
  "¿Criar un pucco nuevo?\nTu libro guarda todos los que conociste."};
const Words kRetryYes{"はじめる", "Start", "Empezar"};
const Words kRetryNo{"もどる", "Back", "Volver"};
const Words kTwoTaps{"2回タップできめてね", "Tap twice to choose", "Toca dos veces para elegir"};

const Words kReview{
  "プッコは たのしんで もらえてる？\nよかったら ひょうかを おねがいします！",
  "Enjoying your pucco?\nA quick rating helps\nus a lot!",
  "¿Te gusta tu pucco?\n¡Una valoración nos ayuda mucho!"};
const Words kReviewYes{"ひょうか", "Rate", "Valorar"};
const Words kReviewNo{"あとで", "Later", "Luego"};
const Words kReviewNever{"もう\n出さない", "Never", "Nunca"};

const Words kPromoTitle{"こちらも あそんでね！", "Try our other game!", "¡Prueba nuestro otro juego!"};
const Words kPromoBody{
  "ちいさな にわで おはなを そだてよう\n「もこもこガーデン」",
  "Grow a tiny garden\nof fluffy flowers in\n“Moss & Bloom”",
  "Cultiva un jardín de flores esponjosas en\n“Musgo y Flor”"};
const Words kPromoTap{"タップでストアへ", "Tap to open the store", "Toca para ir a la tienda"};

const Words kRewardTitle{"ごはんプッコを よびもどす？", "Call the food puccos back?", "¿Llamar a los puccos comida?"};
const Words kRewardBody{
  "みじかい どうがを みると\nいなくなった プッコが すぐに もどってくるよ",
  "Watch a short video and every pucco\nthat was eaten comes back right away!",
  "¡Mira un vídeo corto y todos los puccos\nque te comiste vuelven enseguida!"};
const Words kRewardYes{"みる", "Watch", "Ver"};
const Words kRewardNo{"やめる", "No thanks", "No, gracias"};
const Words kRewardIcon{"もどす", "REFILL", "LLAMAR"};

const Words kEndingPer{"エンディング", "Endings", "Finales"};
const Words kPrivacy{"プライバシー", "Privacy", "Privacidad"};

const Words kBack{"もどる", "Back", "Volver"};
const Words kChangeBook{"ずかん\nきりかえ", "Switch\nbook", "Cambiar\nlibro"};
const Words kBookRound{"まんまる", "Round", "Redondo"};
const Words kBookTall{"すらり", "Tall", "Alto"};
const Words kBookRare{"レア", "Rare", "Raro"};
const Words kNow{"いまの姿", "NOW", "AHORA"};
const Words kFinal{"最終形態", "FINAL", "FINAL"};
const Words kComplete{"達成率", "Complete", "Completo"};
// Right after the play-through number: "1周目", "1.ª vez", "1 game".
const Words kTurnSuffix{"周目", " game", ".ª vez"};
const Words kProfile{"プロフィール", "Profile", "Perfil"};
const Words kHowToMeet{"であいかた", "How to meet", "Pista"};
const Words kNo{"No.", "No.", "Nº"};
const Words kClass{"クラス", "Class", "Clase"};
const Words kHeight{"たかさ", "Height", "Altura"};
const Words kWeight{"おもさ", "Weight", "Peso"};
const Words kMetres{"m", "m", "m"};
const Words kKilos{"kg", "kg", "kg"};
// clang-format on

}  // namespace artgen::txt

.pragma library
// The language menu's entries after "System default": each supported locale's tag and the
// language's own name, the same in every interface language, in the catalogue's order.
var entries = [
    ["af", "Afrikaans"], ["am", "አማርኛ"], ["ar", "العربية"], ["as", "অসমীয়া"],
    ["az", "Azərbaycan"], ["be", "Беларуская"], ["bg", "Български"], ["bn", "বাংলা"],
    ["bs", "Bosanski"], ["ca", "Català"], ["cs", "Čeština"], ["cy", "Cymraeg"],
    ["da", "Dansk"], ["de", "Deutsch"], ["el", "Ελληνικά"], ["en", "English"],
    ["es", "Español"], ["es-US", "Español (Estados Unidos)"], ["et", "Eesti"],
    ["eu", "Euskara"], ["fa", "فارسی"], ["fi", "Suomi"], ["fil", "Filipino"],
    ["fr", "Français"], ["fr-CA", "Français (Canada)"], ["gl", "Galego"], ["gu", "ગુજરાતી"],
    ["he", "עברית"], ["hi", "हिन्दी"], ["hr", "Hrvatski"], ["hu", "Magyar"], ["hy", "Հայերեն"],
    ["id", "Bahasa Indonesia"], ["is", "Íslenska"], ["it", "Italiano"], ["ja", "日本語"],
    ["ka", "ქართული"], ["kk", "Қазақ"], ["km", "ខ្មែរ"], ["kn", "ಕನ್ನಡ"], ["ko", "한국어"],
    ["ky", "Кыргыз"], ["lo", "ລາວ"], ["lt", "Lietuvių"], ["lv", "Latviešu"],
    ["mk", "Македонски"], ["ml", "മലയാളം"], ["mn", "Монгол"], ["mr", "मराठी"],
    ["ms", "Melayu"], ["my", "မြန်မာ"], ["nb", "Norsk Bokmål"], ["ne", "नेपाली"],
    ["nl", "Nederlands"], ["no", "Norsk"], ["or", "ଓଡ଼ିଆ"], ["pa", "ਪੰਜਾਬੀ"], ["pl", "Polski"],
    ["ps", "پښتو"], ["pt", "Português"], ["pt-BR", "Português (Brasil)"], ["ro", "Română"],
    ["ru", "Русский"], ["si", "සිංහල"], ["sk", "Slovenčina"], ["sl", "Slovenščina"],
    ["sq", "Shqip"], ["sr", "Српски"], ["sv", "Svenska"], ["sw", "Kiswahili"], ["ta", "தமிழ்"],
    ["te", "తెలుగు"], ["th", "ไทย"], ["tr", "Türkçe"], ["uk", "Українська"], ["ur", "اردو"],
    ["uz", "Oʻzbek"], ["vi", "Tiếng Việt"], ["zh", "简体中文"], ["zh-HK", "繁體中文（香港）"],
    ["zh-TW", "繁體中文（台灣）"], ["zu", "isiZulu"]
];

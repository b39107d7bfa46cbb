#include "engine/web/web_share_sheet.h"

#include <emscripten.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// The picture is read out of the game's file system at once; the browser's answers come later
// and are only logged. Both the sheet and the clipboard need the tap that started the share to
// be recent, which it is.
EM_JS(void, ShareInBrowser, (const char* text_utf8, const char* path_utf8), {
  const text = UTF8ToString(text_utf8);
  const path = UTF8ToString(path_utf8);
  let file = null;
  try {
    file = new File([FS.readFile(path)], path.split('/').pop(), { type: 'image/png' });
  } catch (e) {
    console.warn('share: no picture at ' + path);
  }
  const data = file ? { text: text, files: [file] } : { text: text };
  if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
    navigator.share(data).catch(e => console.warn('share: ' + e.name));
    return;
  }
  if (file) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  if (navigator.clipboard) {
    navigator.clipboard.writeText(text).catch(e => console.warn('share: clipboard: ' + e.name));
  }
});

}  // namespace

void WebShareSheet::CreateChooser(const std::string& text, const std::string& image_path) {
  ShareInBrowser(text.c_str(), image_path.c_str());
  Log::Write("share: handed to the browser with the picture '" + image_path + "'");
}

}  // namespace engine

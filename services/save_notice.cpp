#include "services/save_notice.h"

#include "engine/storage/database.h"
#include "engine/storage/store.h"
#include "shell_ui/popup_dialog.h"

namespace Pelquin {

void SaveNotice::OnFrame() {
  if (told_ || !Store::Backend().HasFailedToSave()) return;
  UI::PopupDialogCanvas& dialog = UI::PopupDialogCanvas::Instance();
  if (dialog.IsShow()) return;  // after the message that is up
  dialog.Show(kText);
  told_ = true;
}

}  // namespace Pelquin

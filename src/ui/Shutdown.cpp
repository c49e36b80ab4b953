/*
 * Both windows leave the screen before either is deleted; neither pointer may be null.
 */
#include "ui/Shutdown.h"

#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"

namespace vtl {

void DestroyWindows(TMainForm* mainForm, TFormRecord* formRecord) {
  mainForm->hide();
  formRecord->hide();
  delete formRecord;
  delete mainForm;
}

}  // namespace vtl

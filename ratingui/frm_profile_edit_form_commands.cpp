// The profile editor's commands: show a profile, clear, new, delete, save as, and Exit with the
// rating window given its profile back.
#include "ratingui/frm_profile_edit_form.h"

#include "engine/settings_getters.h"
#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/gui/twips.h"
#include "platform/interaction.h"
#include "platform/save_failures.h"
#include "platform/text1252.h"
#include "profiles/discount_summary.h"
#include "profiles/lane_files.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_store.h"
#include "ratingui/lane_labels.h"
#include "ratingui/rating_window.h"
#include "ratingui/profile_application.h"
#include "ratingui/rating_results.h"
#include "ratingui/result_clearing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString trimmedName(const QByteArray& name) { return platform::fromWindows1252(platform::trimText(name)); }

// The input boxes of New, Delete and Save As: 600 twips right of and 700 below the editor.
QString askName(const QString& prompt, const QString& title) {
  std::optional<QPoint> at;
  if (const frmProfileEditForm* editor = frmProfileEditForm::loaded()) {
    at = editor->frameGeometry().topLeft() + QPoint(platform::twipsToPixels(600), platform::twipsToPixels(700));
  }
  return platform::InputBox(prompt, title, QString(), at);
}

// A name the profile and its lane file can carry: not empty, none of / \ : * ? " < > | or a
// control character, only Windows-1252 characters, and no stored name in other letter case
// (lane files are found without regard to case, so two such names would share one).
bool acceptableName(const QString& name, const QString& title) {
  bool fits = !name.isEmpty() && platform::fromWindows1252(platform::toWindows1252(name)) == name;
  for (QChar c : name) {
    if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("/\\:*?\"<>|").contains(c)) fits = false;
  }
  if (!fits) {
    platform::MsgBox(QStringLiteral("Error - A profile name cannot be empty or hold any of / \\ : * ? \" < > |"),
                     platform::MsgButtons::OK, platform::MsgIcon::None, title);
    return false;
  }
  ProfileRecord none;
  ProfileHandler(kProfileFillLoadList, none);  // the store's names, fresh
  const QString key = trimmedName(profileKey(platform::toWindows1252(name)));
  for (const QByteArray& stored : ProfileNames()) {
    const QString storedName = trimmedName(stored);
    if (storedName != key && storedName.compare(key, Qt::CaseInsensitive) == 0) {
      platform::MsgBox(QStringLiteral("Error - Profile already exists"), platform::MsgButtons::OK,
                       platform::MsgIcon::None, title);
      return false;
    }
  }
  return true;
}

void setCaption(const QByteArray& name) {
  if (frmProfileEditForm* editor = frmProfileEditForm::loaded()) editor->setWindowTitle(kProfileEditorCaption + trimmedName(name));
}

// The rating window's profile and point labels emptied, each once.
void clearRatingWindow(RatingWindow& rating) {
  const QString clear = QStringLiteral("CLEAR");
  ClearRatingResults(rating, clear);
  ClearPointLabels(rating, PointEnd::Origin, clear);
  ClearPointLabels(rating, PointEnd::Dest, clear);
  ResetLanePictures(rating, clear);
}

}  // namespace

void ShowProfileInEditor(const QString& name) {
  frmProfileEditForm* editor = frmProfileEditForm::loaded();
  const QByteArray bytes = platform::toWindows1252(name);
  const QString lanes = laneFileName(bytes);
  {
    // The profile's lanes replace the working ones in one rename; without any, the working file goes.
    // When its lanes cannot be read the working file goes too: another profile's lanes left there
    // would be saved as this one's.
    const platform::FileLock lock(kWorkingLaneFileName);
    QString error = lock.error();
    const bool replaced = lock && (platform::fileExists(lanes)
                                       ? platform::copyFileAtomically(lanes, kWorkingLaneFileName, &error)
                                       : platform::removeFile(kWorkingLaneFileName, &error));
    if (!replaced) {
      platform::tellSaveFailure(kWorkingLaneFileName, error);
      if (lock) platform::removeFile(kWorkingLaneFileName);
    }
  }
  ProfileRecord record = newProfileRecord(bytes);
  ProfileHandler(kProfileLoad, record);
  if (!editor) return;

  editor->setWindowTitle(kProfileEditorCaption + trimmedName(record.Name));
  QString mc, ltl, tl, amc, marker;
  FormatProfileDiscounts(record, mc, ltl, tl, amc, marker);
  auto summary = [](const QString& text) { return text == QLatin1String("0.00") ? QString() : text; };
  editor->txtProfileEditDescription->setPlainText(trimmedName(record.Description));
  editor->txtMCDiscount->setText(summary(mc));
  editor->txtLTLDiscount->setText(summary(ltl));
  editor->txtTLDiscount->setText(summary(tl));
  editor->txtAMC->setText(summary(amc));
  const bool subtracted = record.DiscountsApply == "C";
  editor->optProfileSubtractFromLineHaul->setChecked(subtracted);
  editor->optProfileDiscountBuiltIn->setChecked(!subtracted);
  for (int p = 1; p <= 18; ++p) {
    QString text;
    int16_t position = record.ClassException[p];
    ClassNameIndex(QStringLiteral("NAME"), text, position);
    const int k = 18 - p;
    editor->txtException[k]->setText(text.trimmed());
    editor->lblFlag[k]->setVisible(editor->lblClassExceptions[k]->text().trimmed() != text.trimmed());
  }
  editor->txtProfileZIPcode->setText(trimmedName(record.DefaultZip));
  const bool origin = record.DefaultZipEnd == "O";
  editor->optProfileOriginZIP->setChecked(origin);
  editor->optProfileDestinationZIP->setChecked(!origin);
  editor->txtDefaultClass->setText(trimmedName(record.DefaultClass));
  // With the AMC table in use the default profile's minimum charge comes from the table.
  if (GetUseAmcTable()) {
    editor->txtAMC->setEnabled(trimmedName(record.Name) != QLatin1String("-Default-"));
  }
}

void ResetProfileRecord() {
  ProfileRecord record;
  ProfileHandler(kProfileGetCurrent, record);
  ProfileRecord fresh = newProfileRecord(record.Name);
  fresh.Name = record.Name;
  ProfileHandler(kProfileSetCurrent, fresh);
}

void ResetProfileEditor() {
  frmProfileEditForm* editor = frmProfileEditForm::loaded();
  if (!editor) return;
  editor->optProfileSubtractFromLineHaul->setChecked(true);
  editor->optProfileDiscountBuiltIn->setChecked(false);
  for (QLineEdit* box : {editor->txtMCDiscount, editor->txtLTLDiscount, editor->txtTLDiscount, editor->txtAMC}) {
    box->clear();
  }
  editor->txtAMC->setEnabled(true);
  for (int p = 1; p <= 18; ++p) {
    QString text;
    int16_t position = int16_t(p);
    ClassNameIndex(QStringLiteral("NAME"), text, position);
    editor->txtException[18 - p]->setText(text);
    editor->lblFlag[18 - p]->setVisible(false);
  }
  editor->optProfileOriginZIP->setChecked(true);
  editor->optProfileDestinationZIP->setChecked(false);
  editor->txtProfileZIPcode->clear();
  editor->txtDefaultClass->clear();
  // The cleared record has no description: a box showing the old one would write it back.
  editor->txtProfileEditDescription->clear();
}

void NewProfile() {
  const QString title = QStringLiteral("New Profile");
  const QString answer = askName(QStringLiteral("Enter the name of the new profile:"), title);
  if (answer.isEmpty()) return;
  const QString name = answer.trimmed();
  if (!acceptableName(name, title)) return;
  ProfileRecord record = newProfileRecord(platform::toWindows1252(name));
  const int32_t i = ProfileHandler(kProfileAdd, record);
  if (i == 0) {
    platform::MsgBox(QStringLiteral("Error - Profile already exists"), platform::MsgButtons::OK,
                     platform::MsgIcon::None, title);
    return;
  }
  if (i < 0) return;  // not stored; the user has been told why
  setCaption(record.Name);
  ResetProfileEditor();
}

void DeleteProfile() {
  const QString answer = askName(QStringLiteral("Enter the name of the profile to delete:"), QStringLiteral("Delete Profile"));
  if (answer.trimmed().isEmpty()) return;
  ProfileRecord record = newProfileRecord(platform::toWindows1252(answer));
  ProfileHandler(kProfileDelete, record);
  const frmProfileEditForm* editor = frmProfileEditForm::loaded();
  if (!editor) return;
  const QString caption = editor->windowTitle().trimmed();
  const QString shown = caption.mid(caption.indexOf(QLatin1Char(':')) + 1);
  if (shown == answer.trimmed()) ShowProfileInEditor(QStringLiteral("-Default-"));
}

void SaveProfileAs(RatingWindow& window) {
  const QString title = QStringLiteral("Save Profile As");
  const QString answer = askName(QStringLiteral("Enter the name of the new profile:"), title);
  if (answer.isEmpty()) return;
  const QString name = answer.trimmed();
  if (!acceptableName(name, title)) return;
  ProfileRecord copy;
  ProfileHandler(kProfileGetCurrent, copy);
  copy.Name = profileKey(platform::toWindows1252(name));
  const int32_t i = ProfileHandler(kProfileAdd, copy);
  if (i > 0) {
    setCaption(copy.Name);
    return;
  }
  if (i < 0) return;
  const QString question =
      QStringLiteral("Overwrite existing profile: ") + trimmedName(copy.Name).leftJustified(30, QLatin1Char(' ')) + "?";
  if (platform::MsgBox(question, platform::MsgButtons::YesNo, platform::MsgIcon::None, title) !=
      platform::MsgResult::Yes) {
    return;
  }
  if (ProfileHandler(kProfileSave, copy) < 0) return;
  // The window names the profile that Save, Delete and Print now act on.
  setCaption(copy.Name);
  if (trimmedName(copy.Name) == window.profileName().trimmed()) {
    ProfileChangedFlag(QStringLiteral("CHANGE"));
  }
}

bool AskToSaveEditedProfile() {
  if (!IsProfileEdited()) return true;
  const platform::MsgResult answer =
      platform::MsgBox(QStringLiteral("Save edited profile?"), platform::MsgButtons::YesNoCancel, platform::MsgIcon::None,
                       QStringLiteral("Save Profile"));
  if (answer == platform::MsgResult::Cancel) return false;
  // A save that failed has been told; the edits stay in the window.
  if (answer == platform::MsgResult::Yes) return SaveCurrentProfile();
  return true;
}

bool CancelProfileEdit(RatingWindow& rating) {
  frmProfileEditForm* editor = frmProfileEditForm::loaded();
  // Cancel keeps the editor open; so does a save that failed.
  if (!AskToSaveEditedProfile()) {
    rating.setReloadEnabled(false);
    return false;
  }
  const ProfileRecord atLoad = editor ? editor->profileAtLoad : ProfileRecord();
  if (editor) editor->done(QDialog::Accepted);

  const QString s = rating.profileName();
  FillRatingProfileCombo(rating);
  const int i = rating.findProfile(s);
  bool applyDefaultZip = true;
  if (i < 0) {
    rating.selectProfile(0);
    clearRatingWindow(rating);
    ApplyProfileToRatingForm(rating, rating.profileName(), applyDefaultZip);
  } else if (!ProfileChangedFlag(QStringLiteral("GET"))) {
    // Nothing of the rating window's profile was saved: it is in use again as it was, lane
    // discounts and typed values included.
    ProfileRecord restored = atLoad;
    if (!editor) {
      restored = newProfileRecord(platform::toWindows1252(rating.profileAt(i)));
      ProfileHandler(kProfileLoad, restored);
    }
    ProfileHandler(kProfileSetCurrent, restored);
    rating.selectProfile(i);
  } else {
    rating.selectProfile(i);
    clearRatingWindow(rating);
    ApplyProfileToRatingForm(rating, s, applyDefaultZip);
  }
  rating.setReloadEnabled(false);
  return true;
}

/*
 * Lets the user choose an existing profile by name and passes that name to the editor's callback.
 * The names do not come back as a return value: the constructor registers a sink for the load
 * list, and the fill request made in Form_Load puts the names into the dialog through it. The sink
 * must therefore be registered before the list is filled and withdrawn before it is deleted. A
 * click, a double click, the keyboard and typing all end in the name box, which is what
 * cmdOK_Click checks.
 */
#include "ratingui/frm_load_profile.h"

#include "common/pick_list_keys.h"

#include "platform/gui/twips.h"
#include "platform/interaction.h"
#include "profiles/profile_handler.h"
#include "profiles/profile_lists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Passes the list calls on to the dialog's two list widgets. It holds a reference to the dialog,
// so it must not outlive it.
class frmLoadProfile::Sink : public ProfileListSink {
public:
  explicit Sink(frmLoadProfile& dialog) : dialog_(dialog) {}
  void clearProfiles() override {
    dialog_.ListForDisplay->clear();
    dialog_.ListForSorting->clear();
  }
  // Adds to what is there instead of replacing it, so without clearProfiles first the names of an
  // earlier fill would remain.
  void setSortedProfiles(const QStringList& sorted) override { dialog_.ListForSorting->addItems(sorted); }
  void addProfile(const QString& name) override { dialog_.ListForDisplay->addItem(name); }

private:
  frmLoadProfile& dialog_;
};

frmLoadProfile::frmLoadProfile(QWidget* owner, std::function<void(const QString& name)> open)
    : QDialog(owner), open_(std::move(open)) {
  setObjectName(QStringLiteral("frmLoadProfile"));
  setWindowTitle(QStringLiteral("Load Profile"));
  ListForDisplay = new QListWidget(this);
  ListForDisplay->setAccessibleName(QStringLiteral("Profiles"));  // no label stands beside it
  ListForSorting = new QListWidget(this);
  // Holds the sorted names but is hidden and belongs to no layout; the dialog owns it as its
  // parent.
  ListForSorting->setVisible(false);
  lblProfileName = new QLabel(QStringLiteral("Profile &Name:"), this);
  txtProfileName = new QLineEdit(this);
  lblProfileName->setBuddy(txtProfileName);
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  for (QPushButton* button : {cmdOK, cmdCancel}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  auto* name = new QHBoxLayout;
  name->addWidget(lblProfileName);
  name->addWidget(txtProfileName);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListForDisplay);
  layout->addLayout(name);
  layout->addLayout(buttons);
  connect(ListForDisplay, &QListWidget::itemClicked, this, &frmLoadProfile::ListForDisplay_Click);
  connect(ListForDisplay, &QListWidget::itemDoubleClicked, this, &frmLoadProfile::ListForDisplay_DblClick);
  // A name moved to with the keyboard fills the name box as a click does; Enter opens it.
  installPickListKeys(
      ListForDisplay, [this] { pickCurrentName(); },
      [this] {
        pickCurrentName();
        cmdOK->click();
      });
  connect(cmdOK, &QPushButton::clicked, this, &frmLoadProfile::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmLoadProfile::cmdCancel_Click);
  sink_ = new Sink(*this);
  registerProfileListSink(ProfileListKind::Load, sink_);
}

frmLoadProfile::~frmLoadProfile() {
  // Withdraws the registration only if it is still this dialog's own, so that a sink registered
  // later by another is left in place. It comes before the delete, so that no registered pointer
  // is left to a deleted sink.
  if (profileListSink(ProfileListKind::Load) == sink_) registerProfileListSink(ProfileListKind::Load, nullptr);
  delete sink_;
}

void FillLoadProfileList() {
  // An empty record to satisfy the call; nothing is read from it afterwards.
  ProfileRecord none;
  ProfileHandler(kProfileFillLoadList, none);
}

void frmLoadProfile::Form_Load() {
  if (const QWidget* editor = parentWidget()) {
    move(editor->frameGeometry().topLeft() + QPoint(platform::twipsToPixels(855), platform::twipsToPixels(1305)));
  }
  FillLoadProfileList();
  // Cleared after the fill, so the dialog opens with an empty name whatever the filling put there.
  txtProfileName->clear();
}

void frmLoadProfile::pickCurrentName() {
  // With no current item the name box keeps its text.
  if (const QListWidgetItem* item = ListForDisplay->currentItem()) txtProfileName->setText(item->text());
}

void frmLoadProfile::ListForDisplay_Click() {
  pickCurrentName();
  cmdOK->setFocus();
}

void frmLoadProfile::ListForDisplay_DblClick() {
  ListForDisplay_Click();
  // Goes through the button, so a double click passes the same check as a typed name.
  cmdOK->click();
}

void frmLoadProfile::cmdOK_Click() {
  const QString t = txtProfileName->text().trimmed();
  for (int i = 0; i < ListForDisplay->count(); ++i) {
    // Blanks around either name are ignored but case counts: " Acme " finds "Acme", "acme" does
    // not.
    if (ListForDisplay->item(i)->text().trimmed() == t) {
      // The callback gets the trimmed name and runs before the dialog closes; it may be empty.
      if (open_) open_(t);
      done(QDialog::Accepted);
      return;
    }
  }
  // The name as typed, so that a slip of the case or a letter shows.
  platform::MsgBox(QStringLiteral("    Profile \"%1\" does not exist: choose one from the list    ").arg(t));
  // The dialog stays open with the whole name selected, so that typing replaces it.
  txtProfileName->selectAll();
  txtProfileName->setFocus();
}

void frmLoadProfile::cmdCancel_Click() { done(QDialog::Rejected); }

void ShowLoadProfile(QWidget* editor, std::function<void(const QString& name)> open) {
  frmLoadProfile dialog(editor, std::move(open));
  dialog.Form_Load();
  platform::showModal(dialog);
}

/*
 * Builds the two modal dialogs that edit lists of texts kept in files, with one TextListEditor for
 * each list. A click on add or delete changes the file first, through textlists, and then the view
 * is rebuilt from the file. The record number shown beside a text is what a deletion later passes
 * on, so view and file must stay in step. Failures pass through runReported, which shows them and
 * leaves the dialog usable. Each dialog fills its lists while it is being constructed, before it
 * is sized and centred.
 */
#include "settings/textlistdialogs.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/kozos.h"
#include "common/utf8.h"
#include "database/textlists.h"
#include "settings/setupmessages.h"

namespace lorvanta {

namespace {

// Leaving is plain acceptance with nothing to save or undo, because additions and deletions go to
// the file at the moment of the click.
QPushButton* closeButton(QDialog* dialog)
{
    QPushButton* vissza = controls::namedButton(QString::fromLatin1("cmdVissza"), u("&Vissza"));
    QFont bold = vissza->font();
    bold.setBold(true);
    vissza->setFont(bold);
    QObject::connect(vissza, &QPushButton::clicked, dialog, &QDialog::accept);
    return vissza;
}

// Also the message for a failed deletion and a failed first fill, which is why it speaks of the
// list and not of adding.
const QString notAdded = QStringLiteral("A lista nem változott.");

}  // namespace

// The widget starts without a parent and gets one when the dialog puts it into its layout. The
// member record and dialogs are held by reference, so both must outlive the editor.
TextListEditor::TextListEditor(const Names& names, const QString& fileName, SzovegRekord& member,
                               Dialogs& dialogs, QObject* parent)
    : QObject(parent), m_fileName(fileName), m_member(member), m_dialogs(dialogs), m_widget(new QWidget)
{
    m_list = new QTreeWidget;
    m_list->setObjectName(QString::fromLatin1(names.list));
    m_list->setColumnCount(2);
    // The "rec" column is more than display: rowClicked reads the record number back from it.
    m_list->setHeaderLabels({u(names.header), QStringLiteral("rec")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    // Without this the narrow number column, being last, would take the spare width instead of the
    // texts.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->resizeSection(1, 48);
    m_list->setMinimumSize(280, 220);

    m_entry = new QLineEdit;
    m_entry->setObjectName(QString::fromLatin1(names.entry));
    // The limit comes from the record's own field type, so it follows if the field's width
    // changes.
    controls::limitToField(m_entry, decltype(SzovegRekord::Szoveg)::Width);

    m_add = controls::namedButton(QString::fromLatin1(names.add), u(names.addCaption));
    m_remove = controls::namedButton(QString::fromLatin1(names.remove), u(names.removeCaption));
    // Nothing is typed and no row is chosen yet. The chosen record is still 0, which no row
    // carries because numbering starts at 1.
    m_add->setEnabled(false);
    m_remove->setEnabled(false);

    auto* layout = new QVBoxLayout(m_widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    layout->addWidget(new QLabel(u(names.entryLabel)));
    layout->addWidget(m_entry);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    layout->addLayout(buttons);

    connect(m_entry, &QLineEdit::textChanged, this, &TextListEditor::entryChanged);
    connect(m_add, &QPushButton::clicked, this, &TextListEditor::addClicked);
    connect(m_list, &QTreeWidget::itemClicked, this, &TextListEditor::rowClicked);
    connect(m_remove, &QPushButton::clicked, this, &TextListEditor::removeClicked);
}

void TextListEditor::fill()
{
    refill(notAdded);
}

// A list that cannot be read again is emptied, so no row of the old one can be removed.
void TextListEditor::refill(const QString& whatHappened)
{
    runReported(m_dialogs, whatHappened, [this] {
        m_list->clear();
        m_remove->setEnabled(false);
        const QStringList texts = textlists::readTexts(m_fileName, m_member);
        QList<QTreeWidgetItem*> rows;
        rows.reserve(texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            // The number is the position in the returned list plus one: the first text shows 1,
            // and deleting it calls removeText with 1. This relies on readTexts returning the
            // records in file order with none left out.
            auto* row = new QTreeWidgetItem({texts[i], QString::number(i + 1)});
            row->setTextAlignment(1, Qt::AlignRight);
            rows.append(row);
        }
        // The tree takes ownership of the rows here.
        m_list->addTopLevelItems(rows);
    });
}

void TextListEditor::entryChanged()
{
    // Text made only of blanks does not count as an entry. Clearing the box from code also comes
    // through here and disables the button again.
    m_add->setEnabled(!m_entry->text().trimmed().isEmpty());
}

void TextListEditor::addClicked()
{
    // On failure the typed text stays in the box, so the user can try again without retyping it.
    if (!runReported(m_dialogs, notAdded, [this] { textlists::addText(m_fileName, m_entry->text(), m_member); }))
        return;
    m_entry->clear();
    m_entry->setFocus();
    // The text is already in the file at this point, so a failed reread needs its own message;
    // notAdded would be untrue.
    refill(u("A szöveg felkerült a listára, de a listát nem sikerült újra beolvasni."));
}

void TextListEditor::rowClicked(QTreeWidgetItem* row)
{
    if (!row)
        return;
    m_chosenRecord = row->text(1).toInt();
    m_remove->setEnabled(true);
}

void TextListEditor::removeClicked()
{
    if (!runReported(m_dialogs, notAdded, [this] { textlists::removeText(m_fileName, m_chosenRecord); }))
        return;
    m_remove->setEnabled(false);
    refill(u("A szöveg törlődött a listából, de a listát nem sikerült újra beolvasni."));
}

FrmJogcimek::FrmJogcimek(Dialogs& dialogs, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmJogcimek"));
    setWindowTitle(u("Jogcím szövegek felvétele"));
    setModal(true);
    Kozos& k = kozos();
    // The names are given by position, in the order of the Names members. The two lists use
    // different shortcut letters, F and L here and E and S in the second, so that each Alt key
    // reaches one button.
    m_list1 = new TextListEditor({"ListView1", "txtJogcim1", "cmdFelvesz", "&Felvesz", "cmdDel", "&Listából Töröl",
                                  "Jogcím szöveg 1. sora", "Új jogcím szöveg 1. sora:"},
                                 QString::fromLatin1(textlists::JogcimFile), k.JogcimSzoveg, dialogs, this);
    m_list2 = new TextListEditor({"ListView2", "txtJogcim2", "cmdFelvesz2", "F&elvesz", "cmdDel2", "Li&stából Töröl",
                                  "Jogcím szöveg 2. sora", "Új jogcím szöveg 2. sora:"},
                                 QString::fromLatin1(textlists::Jogcim2File), k.Jogcim2Szoveg, dialogs, this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_list1->widget());
    lists->addWidget(m_list2->widget());
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(closeButton(this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(foot);

    // A list that cannot be read shows its message from inside the constructor, and the dialog is
    // still completed with that list empty.
    Beolvas();
    Beolvas2();
    // Centring depends on the final size, so it has to come after this.
    adjustSize();
    controls::centreOnScreen(this);
}

FrmKozlemeny::FrmKozlemeny(Dialogs& dialogs, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKozlemeny"));
    setWindowTitle(u("Közlemény szövegek felvétele"));
    setModal(true);
    // The object names repeat those of the first list in FrmJogcimek, so they identify a control
    // only within its own dialog.
    m_list = new TextListEditor({"ListView1", "txtKozlemeny", "cmdFelvesz", "&Felvesz", "cmdDel", "&Listából Töröl",
                                 "Közlemény szöveg", "Új közlemény szöveg:"},
                                QString::fromLatin1(textlists::KozlemFile), kozos().KozlemSzoveg, dialogs, this);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(closeButton(this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list->widget());
    layout->addLayout(foot);

    Beolvas();
    adjustSize();
    controls::centreOnScreen(this);
}

}  // namespace lorvanta

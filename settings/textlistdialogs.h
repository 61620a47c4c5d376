#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lorvanta {

class Dialogs;
struct SzovegRekord;

// One text list of a dialog: its list view, entry box, add and delete buttons and its file.
class TextListEditor : public QObject {
    Q_OBJECT
public:
    struct Names {
        const char* list;
        const char* entry;
        const char* add;
        const char* addCaption;
        const char* remove;
        const char* removeCaption;
        const char* header;
        const char* entryLabel;
    };
    TextListEditor(const Names& names, const QString& fileName, SzovegRekord& member, Dialogs& dialogs,
                   QObject* parent);

    QWidget* widget() const { return m_widget; }
    void fill();  // Beolvas

private:
    void entryChanged();
    void addClicked();
    void rowClicked(QTreeWidgetItem* row);
    void removeClicked();
    void refill(const QString& whatHappened);

    QString m_fileName;
    SzovegRekord& m_member;
    Dialogs& m_dialogs;
    int m_chosenRecord = 0;  // record number of the row last clicked
    QWidget* m_widget;
    QTreeWidget* m_list;
    QLineEdit* m_entry;
    QPushButton* m_add;
    QPushButton* m_remove;
};

// "Jogcím szövegek felvétele": the two payment-title lists.
class FrmJogcimek : public QDialog {
    Q_OBJECT
public:
    explicit FrmJogcimek(Dialogs& dialogs, QWidget* parent = nullptr);
    void Beolvas() { m_list1->fill(); }
    void Beolvas2() { m_list2->fill(); }

private:
    TextListEditor* m_list1;
    TextListEditor* m_list2;
};

// "Közlemény szövegek felvétele": the notice list.
class FrmKozlemeny : public QDialog {
    Q_OBJECT
public:
    explicit FrmKozlemeny(Dialogs& dialogs, QWidget* parent = nullptr);
    void Beolvas() { m_list->fill(); }

private:
    TextListEditor* m_list;
};

}  // namespace lorvanta

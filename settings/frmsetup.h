#pragma once

#include <QDialog>
#include <QHash>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace lorvanta {

namespace setup {
struct BoxTexts;
}

class Dialogs;
class Printer;

// The settings dialog: the print layout of every form type on seven tabs. It loads every settings
// file when it is created; each tab's buttons write its boxes back or restore the built-in layout.
class FrmSetup : public QDialog {
    Q_OBJECT
public:
    FrmSetup(Printer& printer, Dialogs& dialogs, QWidget* parent = nullptr);
    ~FrmSetup() override;

    // Controls by their objectName, for the handlers and the tests.
    QLineEdit* box(const QString& name) const;
    QComboBox* fontBox(const QString& name) const;
    QCheckBox* check(const QString& name) const;

protected:
    // Tells, once, that the font lists are empty where the print service has not said which printers there are.
    void showEvent(QShowEvent* event) override;

private:
    // The boxes by name: text boxes and the edit text of the font boxes.
    setup::BoxTexts boxTexts();
    QString boxText(const QString& name) const;
    void setBoxText(const QString& name, const QString& text);
    QString caption(const QString& name) const;  // the box's label, for messages
    static void setTickValue(QCheckBox* box, qint16 value);

    // Layout, one function per tab.
    void buildWindow();
    QWidget* buildCsekkTab();
    QWidget* buildTertiTab();
    QWidget* buildFeladovevenyTab();
    QWidget* buildBoritekTab();
    QWidget* buildIratTab();
    QWidget* buildRcsekkTab();
    QWidget* buildUlapTab();
    void connectReactions();
    void limitTextBoxes();
    void nameBoxesWithoutRow();

    // Loading, step by step.
    void formLoad();
    void fillFontLists();
    void loadUlap();
    void loadCsekk();
    void loadTerti();
    void loadIrat();
    void loadFeladoveveny();
    void loadBoritek();
    void loadRcsekk();

    // Reactions.
    void envelopeSizeChosen(int size);  // 1 C6, 2 C5, 3 C5/6
    void recipientChosen();
    void fontSampleFromBoxes();
    void toggleFrame(QWidget* frame, QPushButton* button, const QString& shownCaption,
                     const QString& hiddenCaption);

    // Saves.
    void command1_Click();
    void cmdTertiMentes_Click();
    void cmdFeladovevenyMentes_Click();
    void cmdBoritekFeladoSave_Click();
    void cmdBoritekMeretSave_Click(int index);
    void cmdIratTertiMentes_Click();
    void cmdRCsekkMentes_Click();
    void cmdRcsekkCimzettMent_Click();
    void cmdULapMentes_Click();

    // Restoring the built-in layouts.
    void command2_Click();
    void cmdTertiAlapbeallitas_Click();
    void cmdFeladovevenyAlapbeallitas_Click();
    void cmdIratTertiAlapbeallitas_Click();
    void cmdRCsekkAlapertelm_Click();
    void cmdUlapAlapertelmezettre_Click();

    // Asks a Yes/No question; true unless the answer is No.
    bool confirm(const QString& firstLine, const QString& secondLine, const QString& title);
    // Runs a save or a restore; a failure is reported and leaves the file as it was.
    void guardedSave(const std::function<void()>& save);

    // Building blocks of the layout: a row is a box with its label on the left.
    struct Row {
        const char* box;
        const char* label;
        const char* tip = nullptr;
    };
    QGridLayout* rowGrid(std::initializer_list<Row> rows, int boxWidth = 64);
    void addRows(QGridLayout* grid, int firstRow, int column, std::initializer_list<Row> rows,
                 int boxWidth = 64);
    QLineEdit* newBox(const QString& name, int width = 64);
    QComboBox* newFontBox(const QString& name);
    QPushButton* newButton(const QString& name, const QString& caption, const QString& tip = {});
    QCheckBox* newCheck(const QString& name, const QString& caption, const QString& tip = {});

    Printer& m_printer;
    Dialogs& m_dialogs;

    QTabWidget* m_tabs = nullptr;
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, QComboBox*> m_fontBoxes;
    QHash<QString, QCheckBox*> m_checks;
    QHash<QString, QPushButton*> m_buttons;
    QHash<QString, QString> m_captions;  // box name -> its label
    QList<QComboBox*> m_fontBoxOrder;  // the order in which loading fills the font lists

    QGroupBox* m_frameKTerti = nullptr;
    QGroupBox* m_frame5 = nullptr;
    QGroupBox* m_frame7 = nullptr;
    QRadioButton* m_opB[3] = {};
    QRadioButton* m_opULapCizett[2] = {};
    QLabel* m_label3[2] = {};  // Label3(3) under the envelope drawing, Label3(4) in the outline frame
    QFrame* m_boritekMinta = nullptr;
    QLabel* m_lbBoritekSzeles = nullptr;
    QLabel* m_lbBoritekMagas = nullptr;
    QLabel* m_lbMinta = nullptr;
    QList<QWidget*> m_bankControls;  // the three bank boxes and their two labels
    bool m_fontsUnknownTold = false;
};

}  // namespace lorvanta

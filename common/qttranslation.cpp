/*
 * Gives Qt's own dialogs Hungarian texts through two translators, and gives the file dialog
 * Hungarian columns through a proxy model. The application's translators are searched from the
 * last installed back, so the small table here is asked first and a text it lacks falls through to
 * Qt's catalogue. The proxy and the column width calculation share one date formatter, so the
 * width is measured on the same form of text that the column shows.
 */
#include "common/qttranslation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleOptionViewItem>
#include <QTranslator>
#include <QTreeView>

#include <cstring>

namespace lorvanta {

namespace {

// Both the context and the English must equal Qt's source text byte for byte, punctuation
// included; an entry that differs in one character is never found and the text falls through to
// the next translator.
const QtText MissingTexts[] = {
    {"QPrintSettingsOutput", "Pages", "Oldalak"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Oldalak vagy oldaltartományok vesszővel elválasztva. Egy tartomány két, kötőjellel elválasztott szám. "
     "Például a 3,5-7,9 a 3., 5., 6., 7. és 9. oldalt nyomtatja."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Kétoldalas nyomtatás"},
    {"QPrintSettingsOutput", "Off", "Ki"},
    {"QPrintSettingsOutput", "Long side binding", "Kötés a hosszabb oldalon"},
    {"QPrintSettingsOutput", "Short side binding", "Kötés a rövidebb oldalon"},
    {"QPrintPropertiesWidget", "Advanced", "Speciális"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Néhány beállítás ütközik egymással. Kérem, javítsa őket."},
    {"QAbstractFileIconProvider", "Folder", "Mappa"},
    {"QAbstractFileIconProvider", "Drive", "Meghajtó"},
};

// The program's Hungarian for the texts above; every other text is left to Qt's catalogue.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        // The null string returned here and after the loop tells Qt that this translator has no
        // such text, so the search goes on to the catalogue installed before it.
        if (!context || !sourceText)
            return {};
        for (const QtText& text : MissingTexts) {
            if (std::strcmp(text.context, context) == 0 && std::strcmp(text.english, sourceText) == 0)
                return QString::fromUtf8(text.hungarian);
        }
        return {};
    }

    // No translation file is loaded into this object, so the base class would call it empty, and
    // Qt announces no language change for an empty translator.
    bool isEmpty() const override { return false; }
};

QLocale hungarian()
{
    return QLocale(QLocale::Hungarian, QLocale::Hungary);
}

QLocale translationLocale()
{
    const QLocale system = QLocale::system();
    return system.language() == QLocale::Hungarian ? system : hungarian();
}

// The file dialog's columns as QFileSystemModel numbers them.
enum FileColumn { NameColumn, SizeColumn, TypeColumn, DateColumn };

// The size, type and date columns written in Hungarian; QFileSystemModel writes them in the system's
// language.
class HungarianFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the display text of the size, type and date columns is rewritten; icons, alignment,
    // other roles and names pass through. For a folder only the date is rewritten. The type comes
    // from the last extension: "data.csv" gives "CSV fájl", "a.tar.gz" gives "GZ fájl", and a name
    // without an extension gives plain "Fájl".
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == NameColumn)
            return QIdentityProxyModel::data(index, role);
        // The index belongs to the proxy, and the file model understands only its own, hence the
        // mapping.
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (info.isDir())
            return index.column() == DateColumn ? QVariant(dateText(info.lastModified()))
                                                : QIdentityProxyModel::data(index, role);
        switch (index.column()) {
        case SizeColumn: return hungarian().formattedDataSize(info.size());
        case TypeColumn:
            return info.suffix().isEmpty() ? QStringLiteral("Fájl") : info.suffix().toUpper() + QStringLiteral(" fájl");
        case DateColumn: return dateText(info.lastModified());
        }
        return QIdentityProxyModel::data(index, role);
    }

    static QString dateText(const QDateTime& time) { return hungarian().toString(time, QLocale::ShortFormat); }
};

}  // namespace

std::span<const QtText> missingQtTexts()
{
    return MissingTexts;
}

bool installQtTranslation(QCoreApplication& application)
{
    auto* qt = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The catalogue is installed only if it loads; otherwise the translator is deleted at once
    // instead of staying with the application until exit.
    const bool loaded = qt->load(translationLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder)
                        && QCoreApplication::installTranslator(qt);
    if (!loaded)
        delete qt;
    // Installed last so that it is asked first, and installed even when the catalogue is missing.
    // The result still reports the catalogue alone.
    QCoreApplication::installTranslator(new MissingQtTexts(&application));
    return loaded;
}

namespace {

// The widest date the column can show in `metrics`, found a field at a time (hour, minute, day of the
// year, year) with the others kept: the hour has one digit or two, and digits need not be equally wide.
QString widestDateText(const QFontMetrics& metrics)
{
    QDateTime widest(QDate(2000, 1, 1), QTime(0, 0));
    int widestWidth = metrics.horizontalAdvance(HungarianFileColumns::dateText(widest));
    const auto consider = [&](const QDate& date, const QTime& time) {
        // Once the widest day is 29 February, most years in the last loop have no such date and
        // are skipped here.
        if (!date.isValid())
            return;
        const QDateTime candidate(date, time);
        const int width = metrics.horizontalAdvance(HungarianFileColumns::dateText(candidate));
        // On a tie the earlier candidate stays.
        if (width > widestWidth) {
            widest = candidate;
            widestWidth = width;
        }
    };
    for (int hour = 0; hour < 24; ++hour)
        consider(widest.date(), QTime(hour, widest.time().minute()));
    for (int minute = 0; minute < 60; ++minute)
        consider(widest.date(), QTime(widest.time().hour(), minute));
    // 2000 is a leap year, so all 366 days are tried, 29 February among them. Taking the fields in
    // turn costs 24 + 60 + 366 + 130 = 580 measurements instead of one for every combination.
    for (QDate day(2000, 1, 1); day.year() == 2000; day = day.addDays(1))
        consider(day, widest.time());
    for (int year = 1970; year < 2100; ++year)
        consider(QDate(year, widest.date().month(), widest.date().day()), widest.time());
    return HungarianFileColumns::dateText(widest);
}

// The width the view's style gives a cell showing `text` whole: the text and the style's own margins.
int wholeTextWidth(const QTreeView& view, const QString& text)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    // initFrom fills only the fields common to all style options, so the item's own font is set by
    // hand.
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}

}  // namespace

void speakHungarian(QFileDialog& dialog)
{
    // The proxy model and the tree view exist only in Qt's own widget dialog, so the native one is
    // turned off first. The view is found by the object name Qt gives it; if there is none, the
    // column keeps its width.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new HungarianFileColumns(&dialog));
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        view->header()->resizeSection(DateColumn, wholeTextWidth(*view, widestDateText(view->fontMetrics())));
}

}  // namespace lorvanta

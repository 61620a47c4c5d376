#include "mainwindow/formlayout.h"

namespace lorvanta {

const QVector<FormPicture>& formPictures()
{
    static const QVector<FormPicture> pictures;
    return pictures;
}

const FormPicture* formPicture(const QString& name)
{
    for (const FormPicture& picture : formPictures()) {
        if ((!picture.fileName.isEmpty() && picture.fileName.compare(name, Qt::CaseInsensitive) == 0)
            || (!picture.resource.isEmpty() && picture.resource == name))
            return &picture;
    }
    return nullptr;
}

}  // namespace lorvanta

#include "ErrorHandler.h"

#include <QApplication>
#include <QMessageBox>

void HandleException(const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    QString::fromUtf8(error.what()) + QLatin1Char('.'), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

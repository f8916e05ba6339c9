#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;

namespace tabvane {

// A modal window with one read-only text box and "Close"; with a copy
// button, "Copy" puts the whole text on the clipboard.
class TTextDlg : public QDialog {
    Q_OBJECT
public:
    TTextDlg(const QString& objectName, const QString& caption, const std::string& text, bool withCopy,
             QWidget* parent = nullptr);

    QPlainTextEdit& Text() const { return *text_; }
    void Copy();

private:
    QPlainTextEdit* text_;
};

// "Database Information": "[Source DB]" and "[Target DB]" with their
// descriptions (DatabaseInformationText), "Copy" and "Close".
std::unique_ptr<TTextDlg> NewDatabaseInformationDlg(const std::string& sourceInfo, const std::string& destInfo,
                                                    QWidget* parent);
// "Log": the debug buffer.
std::unique_ptr<TTextDlg> NewLogViewerDlg(QWidget* parent);

}  // namespace tabvane

#include "mainwindow/ui/frmCustomize.h"

#include "common/ui/Widgets.h"
#include "mainwindow/ui/CommandLooks.h"

#include <QCheckBox>
#include <QGridLayout>

namespace dv::mainwindow {

frmCustomize::frmCustomize(const Commands& commands, Configuration& config, QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName("frmCustomize");
    setWindowTitle("Customize Toolbar");
    setAttribute(Qt::WA_DeleteOnClose);

    constexpr int Rows = 13;
    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(24);
    for (int place = 0; const CommandLook& look : CommandLooks()) {
        const int tag = static_cast<int>(look.Key);
        auto* box = Named<QCheckBox>(Indexed("chkButton", tag), QString(look.MenuCaption).remove('&').trimmed());
        box->setIcon(commands.Action(look.Key).icon());
        box->setIconSize({22, 22});
        box->setChecked(!config.ToolbarButtonHidden[tag]);
        connect(box, &QCheckBox::toggled, this, [this, &config, tag](bool shown) {
            config.ToolbarButtonHidden[tag] = !shown;
            emit Changed();
        });
        layout->addWidget(box, place % Rows, place / Rows);
        ++place;
    }
    layout->addWidget(MakeButton("cmdClose", "&Close", "window-close", [this] { close(); }), Rows,
                      layout->columnCount() - 1, Qt::AlignRight);
}

} // namespace dv::mainwindow

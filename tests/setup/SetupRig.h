#pragma once

#include "common/ConfigurationStore.h"
#include "common/SetupFile.h"
#include "common/ui/Widgets.h"
#include "setup/ui/Setup.h"
#include "support/DeviceRig.h"
#include "support/Windows.h"

#include <QTabBar>

namespace dv::test {

/// The setup window and the channel dialog over fake instruments. Controls are worked in the setup window.
struct SetupRig : testing::Test, DeviceRig {
    enum Page {
        Communication,
        Presets,
        Limiter,
        Annotation,
        Descriptions,
        UserChannel,
        DeadTime,
        Locking,
        Channels,
        Colours,
        Validation
    };

    void Go(Page page) { Choose("tabSetup", page); }
    void Click(const QString& name) { test::Click(window, name); }
    void Type(const QString& name, const QString& text) { test::Type(window, name, text); }
    void Choose(const QString& name, int row) { test::Choose(window, name, row); }
    void ChooseTab(const QString& name, int number) { Find<QTabBar>(window, name).setCurrentIndex(number - 1); }
    QString Text(const QString& name) const { return TextOf(window, name); }
    QStringList Rows(const QString& name) const { return RowsOf(window, name); }
    bool IsEnabled(const QString& name) const { return Find<QObject>(window, name).property("enabled").toBool(); }

    /// Types into a cell of the channel table, and leaves its editor open.
    void TypeInChannelCell(int channel, int column, const QString& text)
    {
        auto& grid = Find<QTableView>(window, "grdChannelProps");
        const QModelIndex cell = grid.model()->index(channel - 1, column);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        qobject_cast<QLineEdit*>(grid.indexWidget(cell))->setText(text);
    }

    /// Works a control and agrees to its question.
    void Confirm(const QString& name)
    {
        Click(name);
        user.Reply(Answer::Yes);
    }

    /// What the next start would read.
    Configuration Stored(const QString& file = "DrovaneView.cfg") const
    {
        return DecodeSetupFile(ReadBytes(file).toStdString())->Records;
    }

    ConfigurationStore store{config, settings, folder, board, user, errors};
    dv::setup::Setup setup{
        {config, store, settings, clock, user, errors, printer, board, administration, protocol, login, devices}};
    QWidget& window = setup.Window();
    QWidget& dialog = setup.ChannelDialog();
};

} // namespace dv::test

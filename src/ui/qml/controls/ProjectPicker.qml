import QtQuick
import Quillmoth

// Which project a work block is for: the active projects, the chosen one even
// when archived, and "Work" standing for no project while none is chosen.
QmSelect {
    id: picker

    // The chosen project's id; "" for none.
    property string projectId: ""

    signal projectChosen(string projectId)

    objectName: "projectPicker"
    borderless: true
    value: projectId
    options: {
        const choices = [];
        if (projectId === "")
            choices.push({
                "value": "",
                "label": Messages.t("blocks.kind.work")
            });
        for (const project of Day.projects) {
            if (!project.archived || project.id === projectId)
                choices.push({
                    "value": project.id,
                    "label": project.name
                });
        }
        return choices;
    }
    implicitWidth: Math.min(260, Math.max(100, implicitContentWidth + leftPadding + rightPadding))
    font.pixelSize: Theme.bodySize
    font.weight: Font.DemiBold
    Accessible.name: Messages.t("blocks.chooseProject")
    onPicked: chosen => {
        if (chosen !== projectId)
            projectChosen(chosen);
    }
}

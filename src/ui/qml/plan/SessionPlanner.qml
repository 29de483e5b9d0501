pragma ComponentBehavior: Bound

import QtQuick
import Quillmoth

// Plans a session before saving it: length, focus projects, energy and
// habits build a draft, which the user may then reorder, trim and add to.
// Any change of those four builds the draft afresh, dropping manual edits.
// `saving()` tells the screen to keep the planner up although a plan now
// exists; `finished(destination)` asks it to close the planner and go on
// ("" to stay on the plan).
Item {
    id: planner

    property int initialMinutes: 0

    // Set once when the planner opens, then only by the user.
    property int length: 0
    property string energy: "medium"
    property var focusProjects: []
    property bool focusLoaded: false
    property var chosenHabits: []
    property var drafts: []

    readonly property int plannedMinutes: drafts.reduce((sum, draft) => sum + (draft.plannedMinutes || 0), 0)
    readonly property int difference: plannedMinutes - length
    readonly property bool narrow: width < 640

    signal saving
    signal finished(string destination)

    objectName: "sessionPlanner"

    function rebuild() {
        if (!focusLoaded)
            return;
        drafts = PlanDrafts.keyed(Day.draftSession(length, energy, focusProjects, chosenHabits));
    }

    function toggled(list, id) {
        return list.indexOf(id) >= 0 ? list.filter(other => other !== id) : list.concat([id]);
    }

    function energyOptions(): var {
        const levels = ["low", "medium", "high"];
        const options = [];
        for (let i = 0; i < levels.length; ++i) {
            options.push({
                "value": levels[i],
                "label": Messages.t("plan.energy." + levels[i]),
                "hint": Messages.t("plan.energyHint", {
                    "minutes": Day.blockMinutesFor(levels[i])
                })
            });
        }
        return options;
    }

    function addToDraft(kind, habitId) {
        drafts = PlanDrafts.add(drafts, {
            "kind": kind,
            "habitId": habitId || "",
            "energy": energy,
            "focusProjectIds": focusProjects
        });
    }

    function save(andGo) {
        saving();
        if (!Day.savePlan(energy, focusProjects, drafts, length))
            return;
        if (!andGo) {
            finished("/");
            return;
        }
        finished(Day.startBlock() ? "/focus" : "");
    }

    onLengthChanged: rebuild()
    onEnergyChanged: rebuild()
    onFocusProjectsChanged: rebuild()
    onChosenHabitsChanged: rebuild()
    onFocusLoadedChanged: rebuild()

    Component.onCompleted: {
        length = initialMinutes > 0 ? initialMinutes : (Day.settings.sessionMinutes || 120);
        energy = Day.plan.energyLevel || "medium";
        chosenHabits = Day.habitIds;
        if (Day.hasPlan) {
            focusProjects = Day.plan.focusProjectIds;
            focusLoaded = true;
        } else {
            // The suggestion is asked for once, after the screen is up.
            // (Qt.callLater is a method; qmllint 6.4 takes it for a property.)
            Qt.callLater(() => { // qmllint disable type
                focusProjects = Day.suggestFocus();
                focusLoaded = true;
            });
        }
    }

    PageFrame {
        id: page

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top

        PageHeader {
            title: Messages.t("plan.title")
            subtitle: Messages.t("plan.subtitle")
            helpTopic: "plan"
        }

        PageSection {
            title: Messages.t("session.howLong")

            SessionLengthPicker {
                minutes: planner.length
                onLengthChosen: minutes => planner.length = minutes
            }
        }

        PageSection {
            title: Messages.t("plan.focusTitle")
            hint: Day.activeProjects.length > 0 ? Messages.t("plan.focusHint") : ""

            Column {
                visible: Day.activeProjects.length === 0
                width: parent.width
                spacing: 8

                Text {
                    width: parent.width
                    text: Messages.t("plan.noProjects")
                    color: Theme.textMuted
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.bodySize
                    wrapMode: Text.Wrap
                }

                QmButton {
                    objectName: "planAddProject"
                    size: "sm"
                    iconText: "+"
                    text: Messages.t("plan.addProject")
                    onClicked: App.router.navigate("/projects?new=1")
                }
            }

            Flow {
                visible: Day.activeProjects.length > 0
                width: parent.width
                spacing: 8

                Repeater {
                    model: Day.activeProjects

                    delegate: ToggleChip {
                        id: projectChip

                        required property project modelData

                        objectName: "focusChip-" + projectChip.modelData.id
                        dotColour: projectChip.modelData.colour
                        iconText: projectChip.modelData.icon
                        text: projectChip.modelData.name
                        chosen: planner.focusProjects.indexOf(projectChip.modelData.id) >= 0
                        onClicked: planner.focusProjects = planner.toggled(planner.focusProjects, projectChip.modelData.id)
                    }
                }
            }
        }

        PageSection {
            title: Messages.t("plan.energyTitle")

            ChoiceCards {
                objectName: "energyChoice"
                width: parent.width
                label: Messages.t("plan.energyTitle")
                value: planner.energy
                options: planner.energyOptions()
                onChosen: level => planner.energy = level
            }
        }

        PageSection {
            title: Messages.t("plan.habitsTitle")
            hint: Messages.t("plan.habitsHint")

            Flow {
                visible: Day.habits.length > 0
                width: parent.width
                spacing: 8

                Repeater {
                    model: Day.habits

                    delegate: ToggleChip {
                        id: habitChip

                        required property habit modelData

                        objectName: "habitChip-" + habitChip.modelData.id
                        iconText: habitChip.modelData.icon
                        text: habitChip.modelData.name
                        detail: habitChip.modelData.type === HabitType.Fixed && habitChip.modelData.fixedTime ? Messages.t("plan.pinnedAt", {
                            "time": habitChip.modelData.fixedTime
                        }) : Messages.t("plan.floating")
                        chosen: planner.chosenHabits.indexOf(habitChip.modelData.id) >= 0
                        onClicked: planner.chosenHabits = planner.toggled(planner.chosenHabits, habitChip.modelData.id)
                    }
                }
            }

            SuggestedHabits {
                limit: 6
                onAdded: habit => planner.chosenHabits = planner.chosenHabits.concat([habit.id])
            }
        }

        PageSection {
            id: sessionSection

            title: Messages.t("plan.rotationTitle")
            hint: Messages.t("plan.rotationHint")
            // Beside the heading, or under it on narrow windows; only one exists.
            actions: Repeater {
                model: planner.narrow ? 0 : 1

                delegate: DraftAddButtons {
                    onAdd: (kind, habitId) => planner.addToDraft(kind, habitId)
                }
            }

            Repeater {
                model: planner.narrow ? 1 : 0

                delegate: DraftAddButtons {
                    fill: true
                    onAdd: (kind, habitId) => planner.addToDraft(kind, habitId)
                }
            }

            Row {
                visible: planner.drafts.length > 0
                width: parent.width
                spacing: 12

                Text {
                    objectName: "budgetLine"
                    width: parent.width - (refit.visible ? refit.width + parent.spacing : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    text: {
                        const length = Formats.sessionLength(planner.length);
                        const diff = Formats.sessionLength(Math.abs(planner.difference));
                        if (planner.difference === 0)
                            return Messages.t("plan.budgetFits", {
                                "length": length
                            });
                        return Messages.t(planner.difference > 0 ? "plan.budgetOver" : "plan.budgetUnder", {
                            "diff": diff,
                            "length": length
                        });
                    }
                    color: Theme.textMuted
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.smallSize
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                QmButton {
                    id: refit

                    objectName: "planRefit"
                    visible: planner.difference !== 0
                    variant: "ghost"
                    size: "sm"
                    text: Messages.t("plan.refit")
                    onClicked: planner.rebuild()
                }
            }

            Card {
                objectName: "emptyRotation"
                visible: planner.drafts.length === 0
                width: parent.width

                Text {
                    id: emptyText

                    width: parent.width
                    text: Messages.t("plan.emptyRotation")
                    color: Theme.textMuted
                    font.family: Theme.bodyFamily
                    font.pixelSize: Theme.bodySize
                    wrapMode: Text.Wrap
                }
            }

            Column {
                objectName: "draftList"
                visible: planner.drafts.length > 0
                width: parent.width
                spacing: 8
                Accessible.role: Accessible.List
                Accessible.name: Messages.t("plan.rotationTitle")

                Repeater {
                    model: planner.drafts

                    delegate: DraftRow {
                        id: draftRow

                        required property var modelData

                        draft: draftRow.modelData
                        onMoveRequested: step => planner.drafts = PlanDrafts.move(planner.drafts, draftRow.modelData.key, step)
                        onRemoveRequested: planner.drafts = PlanDrafts.remove(planner.drafts, draftRow.modelData.key)
                        onProjectChosen: id => planner.drafts = PlanDrafts.setProject(planner.drafts, draftRow.modelData.key, id)
                    }
                }
            }
        }
    }

    Rectangle {
        id: footer

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: footerButtons.implicitHeight + 32
        color: Theme.bg

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.border
        }

        Flow {
            id: footerButtons

            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 768)
            spacing: 12

            QmButton {
                objectName: "planLetsGo"
                variant: "primary"
                size: "lg"
                iconText: "▶"
                text: Messages.t("plan.letsGo")
                enabled: planner.focusLoaded
                onClicked: planner.save(true)
            }

            QmButton {
                objectName: "planSave"
                size: "lg"
                text: Messages.t("plan.savePlan")
                enabled: planner.focusLoaded
                onClicked: planner.save(false)
            }

            QmButton {
                objectName: "planCancel"
                visible: Day.hasPlan
                variant: "ghost"
                size: "lg"
                text: Messages.t("common.cancel")
                onClicked: planner.finished("")
            }
        }
    }
}

import QtQuick
import QtQuick.Window
import Quillmoth

// Every drawing and control of the visual language on one page.
Window {
    width: 1180
    height: 900
    visible: true
    color: Theme.bg

    Column {
        x: 24
        y: 20
        spacing: 18

        Row {
            spacing: 28

            Repeater {
                model: ["idle", "celebrate", "nod", "shrug", "checkin"]

                Column {
                    required property string modelData

                    spacing: 4

                    Mascot {
                        objectName: "mascot-" + modelData
                        size: 130
                        pose: modelData
                        title: modelData
                    }

                    Text {
                        text: modelData
                        color: Theme.textMuted
                        font.family: Theme.bodyFamily
                    }
                }
            }

            Column {
                spacing: 10

                Wordmark {
                    size: 28
                }

                Wordmark {
                    size: 44
                }

                Row {
                    spacing: 8

                    AppIconTile {
                        size: 32
                    }

                    AppIconTile {
                        size: 56
                    }

                    KeyCap {
                        text: "Ctrl+Shift+Space"
                    }

                    KeyCap {
                        text: "F1"
                    }
                }
            }
        }

        Row {
            spacing: 14

            Repeater {
                model: [
                    { "r": 1, "p": Phase.Focus, "n": "focus", "c": "--qm-coral" },
                    { "r": 0.75, "p": Phase.Focus, "n": "focus", "c": "#2A9D8F" },
                    { "r": 0.5, "p": Phase.Paused, "n": "paused", "c": "--qm-coral" },
                    { "r": 0.25, "p": Phase.Focus, "n": "focus", "c": "#7C6FE0" },
                    { "r": 0.1, "p": Phase.WrapUp, "n": "wrapUp", "c": "--qm-sun" },
                    { "r": 0, "p": Phase.Bell, "n": "bell", "c": "--qm-coral" },
                    { "r": 0, "p": Phase.None, "n": "idle", "c": "--qm-coral" }
                ]

                ProgressDisc {
                    required property var modelData

                    size: 150
                    remaining: modelData.r
                    phase: modelData.p
                    colour: modelData.c
                    label: modelData.n

                    Column {
                        anchors.centerIn: parent

                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: Math.round(modelData.r * 100) + "%"
                            color: Theme.text
                            font.family: Theme.displayFamily
                            font.pixelSize: 20
                            font.weight: Font.DemiBold
                        }

                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.n
                            color: Theme.textMuted
                            font.family: Theme.bodyFamily
                            font.pixelSize: 12
                        }
                    }
                }
            }
        }

        Row {
            spacing: 10

            QmButton {
                variant: "primary"
                text: "Primary"
                iconText: "▶"
            }

            QmButton {
                text: "Secondary"
            }

            QmButton {
                variant: "soft"
                text: "Soft"
            }

            QmButton {
                variant: "teal"
                text: "Teal ✓"
            }

            QmButton {
                variant: "ghost"
                text: "Ghost"
            }

            QmButton {
                variant: "primary"
                size: "sm"
                text: "Small"
            }

            QmButton {
                variant: "primary"
                size: "lg"
                text: "Let's go"
            }

            QmButton {
                size: "icon"
                iconText: "🛟"
                text: "Help"
            }

            QmButton {
                variant: "primary"
                text: "Disabled"
                enabled: false
            }
        }

        Row {
            spacing: 16

            Column {
                width: 300
                spacing: 6

                FieldLabel {
                    text: "Park a thought"
                }

                QmTextField {
                    width: parent.width
                    placeholderText: "Park a thought… (Enter saves, Esc closes)"
                }

                QmTextField {
                    width: parent.width
                    text: "Draft the intro ☕"
                    focus: true
                    Accessible.name: "Breadcrumb"
                }

                QmTextArea {
                    width: parent.width
                    placeholderText: "Optional. What felt good?"
                }
            }

            Column {
                width: 380
                spacing: 12

                ChoiceCards {
                    id: energyCards

                    width: parent.width
                    value: "medium"
                    onChosen: picked => energyCards.value = picked
                    options: [
                        { "value": "low", "label": "Low", "hint": "25 min" },
                        { "value": "medium", "label": "Medium", "hint": "40 min" },
                        { "value": "high", "label": "High", "hint": "50 min" }
                    ]
                }

                Row {
                    spacing: 16

                    QmSwitch {
                        text: "Sounds"
                        checked: true
                    }

                    QmSwitch {
                        text: "Mascot"
                    }
                }

                Card {
                    width: parent.width

                    Text {
                        text: "A card 🚀 📚 💻 🎨 ✍️ 🧪"
                        color: Theme.text
                        font.family: Theme.bodyFamily
                    }
                }
            }

            Column {
                width: 400
                spacing: 12

                EmptyState {
                    width: parent.width
                    title: "Nothing parked"
                    body: "Stray thoughts land here."

                    QmButton {
                        size: "sm"
                        text: "Add one"
                    }
                }

                PageSection {
                    width: parent.width
                    title: "Habits kept"
                    hint: "Tiny counts."
                }
            }
        }
    }

    MomentToast {
        objectName: "toast"
        shown: true
        pose: "celebrate"
        textKey: "blockDone"
        params: ({ "minutes": 25 })
        confetti: true
        momentKey: 1
    }
}

import json
from lib import write


def j(rel, obj):
    write(rel, json.dumps(obj, indent=2) + '\n')


def build():
    j('Shaders/Enemy_Mat.material.json', {"tint": [0.86, 0.62, 0.58, 1], "floats": {}, "effect": "enemy"})
    j('Shaders/TVGlitch_Mat.material.json', {"tint": [0.92, 1, 0.95, 1], "floats": {"_Speed": 1}, "effect": "glitch"})
    j('Shaders/Outline.material.json', {"tint": [1, 1, 1, 1], "floats": {"_OutlineWidth": 0}, "effect": "none"})
    P = 'Prefabs/UI/%s.prefab.json'
    j(P % 'Achievement', {"name": "Achievement", "sprite": "UI/kit/achievement-panel",
                          "children": [{"name": "Picture", "sprite": "UI/kit/achievement-locked"}]})
    j(P % 'ArmorIcon', {"name": "ArmorIcon", "sprite": "UI/kit/armor-icon", "sortingOrder": 41})
    j(P % 'HealthHalfTick', {"name": "HealthHalfTick", "sprite": "UI/kit/gauge-tick", "sortingOrder": 42})
    j(P % 'RecapArmyIcon', {"name": "RecapArmyIcon", "sprite": "UI/kit/slot",
                            "children": [{"name": "Icon", "sprite": "UI/void-icon"}]})
    j(P % 'RecapRelic', {"name": "RecapRelic", "sprite": "UI/void-icon", "material": "Shaders/Outline"})
    j(P % 'RecapUnit', {"name": "RecapUnit", "sprite": "UI/kit/slot", "material": "Shaders/Outline",
                        "children": [{"name": "Icon", "sprite": "UI/void-icon"}]})
    j(P % 'RelicIcon', {"name": "RelicIcon", "sprite": "UI/void-icon", "material": "Shaders/Outline"})
    j(P % 'RewardCardIcon', {"name": "RewardCardIcon", "sprite": "UI/card-icons/health-card-icon"})
    j(P % 'UnitDialogue', {"name": "UnitDialogue", "sprite": "UI/kit/speech-bubble", "sortingOrder": 100})


if __name__ == '__main__':
    build()

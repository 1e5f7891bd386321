import relics, status, icons, promotions, portraits, kit, scenes, data, shutil, os
from lib import ROOT
for m in (relics, status, icons, promotions, portraits, kit, scenes, data):
    m.build()
shutil.copy(os.path.join(ROOT, 'UI/squad-size-icon.svg'), os.path.join(ROOT, 'UI/squadsize-icon.svg'))

from preview import *
import proj as J, status as S
pics = [J.bullet(), J.sniper_bullet(), J.tank_bullet(), J.rocket(), J.mortar_shell(), J.grenadier_bullet(), J.grenade(), J.knife(), J.fireball(0), J.flashbang(), J.electric(0), J.plasma(0), J.dust_puff(), J.smoke_puff(), J.ember(), J.raindrop(), J.rain_splash(), J.ash_flake(), J.debug_arrow()]
print(sheet("proj", pics, 96))
print(sheet("status", [S.symbol(n) for n in S.SYMBOLS] + [Pic(64,64,S.stun(1)), Pic(64,64,S.stun(2))], 128))
print(sheet("status64", [S.symbol(n) for n in S.SYMBOLS], 64))
print(sheet("clouds", [J.clouds()], 600))

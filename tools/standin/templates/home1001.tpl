{*FHEAD}
0{,}示例店铺首页{,}http://img.kestrune.example/mb/home1001.jpg{,}</F>
5.3{,}1001{,}20120301{,}1{,}0{,}0{,}0{,}0{,}0{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
950{,}1570{,}</F>
2{,}1{,}0{,}0{,}2{,}2{,}0{,}1{,}3{,}0{,}2{,}0{,}2{,}2{,}2{,}2{,}1{,}0{,}1{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}</F>
{/FHEAD}
{*HTML_Code*}
<html>
<head><meta http-equiv="Content-Type" content="text/html; charset=gb2312"><title>示例店铺首页</title>
<style type="text/css">
* { box-sizing:border-box; }
body { margin:0; font-size:12px; font-family:宋体, sans-serif; color:#333333; }
a { color:#1F4E79; text-decoration:none; }
#LayerSign1, #LayerSign2, #LayerSign3, #LayerSign4 { position:absolute; width:950px; height:150px; z-index:1; }
.box { overflow:hidden; }
.nav { width:950px; height:30px; background:#1F4E79; }
.nav a { display:inline-block; width:90px; height:30px; line-height:30px; text-align:center; color:#FFFFFF; font-size:13px; }
.strip { width:950px; height:40px; line-height:40px; padding:0 20px; font-size:14px; color:#FFFFFF; }
.side { float:left; width:200px; height:1270px; background:#F4F7FB; border-right:1px solid #D6E0EA; }
.main { float:left; width:750px; height:1270px; }
.panel { width:200px; padding:8px 12px; border-bottom:1px solid #D6E0EA; }
.panel h3 { margin:0 0 8px 0; font-size:14px; color:#1F4E79; }
.panel li { line-height:22px; }
.panel ul { margin:0; padding-left:16px; }
.card { width:750px; height:100px; padding:14px 20px; }
.card h3 { margin:0 0 8px 0; font-size:16px; }
.goods { width:250px; height:250px; padding:14px 45px; text-align:center; }
.goods p { margin:6px 0 0 0; }
.goods b { color:#C0392B; font-size:14px; }
.bottom { clear:both; width:950px; height:40px; line-height:40px; text-align:center; background:#1F4E79; color:#FFFFFF; }
</style></head>
<body style="<!--BackgroundColor_Star-->background-color: #FFFFFF;<!--BackgroundColor_End--><!--BackgroundPic_Star--><!--BackgroundPic_End-->">
<div id="Sign_Code" class="box" style="width:950px;height:150px"><!--Sign_Code_Star--><div>示例店铺</div><!--Sign_Code_End--></div>
<!--Custom_WP_Code0_Star--><div id="Custom_WP_Code0" class="box" style="width:950px;height:110px">
<!--Custom_W950_Code0_Star--><div id="Custom_W950_Code0" class="box" style="width:950px;height:70px"><!--Bgsound_Star--><!--Bgsound_End-->
<div class="nav"><a id="ShopHomeURL_Code" href="<!--ShopHomeURL_Code-->" target="_blank">首页</a><a id="CreditURL_Code" href="<!--CreditURL_Code-->" target="_blank">信用评价</a><a id="FavoritesURL_Code" href="<!--FavoritesURL_Code-->" target="_blank">收藏本店</a><a href="http://www.*.kestrune.example/" target="_blank">官方网站</a></div>
<div class="strip box" style="background:#C0392B">全场满 99 元包邮 · 新客首单立减 10 元 · 七天无理由退换</div>
</div><!--Custom_W950_Code0_End-->
<!--Custom_W950_Code1_Star--><div id="Custom_W950_Code1" class="strip box" style="background:#2E86C1">茶壶 &nbsp;|&nbsp; 茶杯 &nbsp;|&nbsp; 茶盘 &nbsp;|&nbsp; 茶叶 &nbsp;|&nbsp; 礼盒</div><!--Custom_W950_Code1_End-->
</div><!--Custom_WP_Code0_End-->
<!--Custom_WP_Code1_Star--><div id="Custom_WP_Code1" class="box" style="width:950px;height:1310px">
<div style="width:950px;height:1270px">
<div class="side">
<!--Custom_Left_Code0_Star--><div id="Custom_Left_Code0" class="box" style="width:200px;height:240px">
<div class="panel box" style="height:120px"><h3>店铺公告</h3><p style="margin:0;line-height:20px">本店所有茶具均为手工制作，每件略有不同。下午四点前付款的订单当天发货。</p></div>
<div id="IM_Code0" class="panel box" style="height:60px;padding-top:32px"><!--IM_Code0_Star-->客服 0<!--IM_Code0_End--></div>
<div id="IM_Code1" class="panel box" style="height:60px;padding-top:32px"><!--IM_Code1_Star-->客服 1<!--IM_Code1_End--></div>
</div><!--Custom_Left_Code0_End-->
<!--Custom_Left_Code1_Star--><div id="Custom_Left_Code1" class="box" style="width:200px;height:460px">
<div class="panel box" style="height:160px"><h3>宝贝分类</h3><ul><li>紫砂茶壶</li><li>青瓷茶杯</li><li>竹木茶盘</li><li>春茶新品</li><li>节日礼盒</li></ul></div>
<div id="Txt_Code0" class="panel box" style="height:50px;padding-top:16px;font-size:14px"><!--Txt_Code0_Star-->文字 0<!--Txt_Code0_End--></div>
<div id="Txt_Code1" class="panel box" style="height:50px;padding-top:10px"><!--Txt_Code1_Star-->文字 1<!--Txt_Code1_End--></div>
<div class="panel box" style="height:200px;border-bottom:0"><h3>购物须知</h3><p style="margin:0;line-height:20px">收到宝贝后请当面验货；如有破损，请拍照联系客服，我们会尽快为您补发。</p></div>
</div><!--Custom_Left_Code1_End-->
</div>
<div class="main">
<!--Custom_Right_Code0_Star--><div id="Custom_Right_Code0" class="box" style="width:750px;height:500px">
<div id="LBT_Code0" class="box" style="width:750px;height:250px"><!--LBT_Code0_Star--><div>轮播图 0</div><!--LBT_Code0_End--></div>
<div id="LBT_Code1" class="box" style="width:750px;height:250px"><!--LBT_Code1_Star--><div>轮播图 1</div><!--LBT_Code1_End--></div>
</div><!--Custom_Right_Code0_End-->
<!--Custom_Right_Code1_Star--><div id="Custom_Right_Code1" class="box" style="width:750px;height:770px">
<div class="card box" style="background:#FEF5E7"><h3 style="color:#A04000">本周推荐</h3>精选紫砂壶与青瓷杯组合，搭配购买更优惠。</div>
<div id="ScrollPic_Code0" class="box" style="width:750px;height:130px;padding:5px"><!--ScrollPic_Code0_Star-->滚动图 0<!--ScrollPic_Code0_End--></div>
<div id="ScrollPic_Code1" class="box" style="width:750px;height:110px;padding:5px"><!--ScrollPic_Code1_Star-->滚动图 1<!--ScrollPic_Code1_End--></div>
<div class="box" style="width:750px;height:250px">
<div id="Goods_Code0" class="box" style="float:left;width:250px;height:250px"><!--Goods_Code0_Star-->商品 0<!--Goods_Code0_End--></div>
<div id="Goods_Code1" class="box" style="float:left;width:250px;height:250px"><!--Goods_Code1_Star-->商品 1<!--Goods_Code1_End--></div>
<div id="Goods_Code2" class="box" style="float:left;width:250px;height:250px"><!--Goods_Code2_Star-->商品 2<!--Goods_Code2_End--></div>
</div>
<div class="card box" style="height:80px;background:#EAF2F8"><h3 style="color:#1B4F72">新品预告</h3>春茶将于下月初上市，收藏本店第一时间获取消息。</div>
<div class="card box" style="background:#E9F7EF"><h3 style="color:#145A32">会员福利</h3>累计消费满 500 元即可成为会员，享受全年九五折。</div>
</div><!--Custom_Right_Code1_End-->
</div>
</div>
<!--Bottom-Star--><div class="bottom">示例店铺 版权所有 · 本页由 Kestrune 装修</div><!--Bottom-End-->
</div><!--Custom_WP_Code1_End-->
</body>
</html>
{/HTML_Code/}
{*HTML_Background}
#FFFFFF{,}http://img.kestrune.example/mb/1001/bg.jpg{,}</F>
{,}</F>
{/HTML_Background}
{*HTML_Bgsound}
0{,}{,}3{,}</F>
{/HTML_Bgsound}
{*HTML_Sign_Set}
0{,}10{,}10{,}1{,}{,}0{,}{,}</F>
950{,}150{,}http://img.kestrune.example/mb/1001/sign.jpg{,}http://img.kestrune.example/mb/1001/sign.jpg{,}{,}{,}0{,}</F><table width="950" border="0" cellspacing="0" cellpadding="0"> <tr>  <td height="150" align="left" valign="top" background="http://img.kestrune.example/mb/1001/sign.jpg"><div id="LayerSign2"><table width="950" border="0" cellspacing="0" cellpadding="0">   <tr>     <td width="62" height="95"></td>     <td width="888"></td>   </tr>   <tr>     <td height="55"></td>     <td align="left" valign="top"><font style="FONT-FAMILY: 宋体; COLOR: #FFFFFF; FONT-SIZE: 16px">手工茶具&nbsp;品质之选</font></td>   </tr></table></div><div id="LayerSign3"><table width="950" border="0" cellspacing="0" cellpadding="0">   <tr>     <td width="60" height="40"></td>     <td width="890"></td>   </tr>   <tr>     <td height="110"></td>     <td align="left" valign="top"><font style="FONT-FAMILY: 黑体; COLOR: #FFFFFF; FONT-SIZE: 36px"><STRONG><!--*Shop*Name*--></STRONG></font></td>   </tr></table></div><div id="LayerSign4">
<table width="950" height="150" border="0" cellpadding="0" cellspacing="0" background=""><tr><td valign="top"></td></tr></table></div></td></tr></table></F>
{,}</F>
示例店铺{,}</F>
{,}40{,}60{,}36{,}黑体{,}#FFFFFF{,}{,}2{,}0{,}0{,}0{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}</F>
手工茶具 品质之选{,}</F>
{,}95{,}62{,}16{,}宋体{,}#FFFFFF{,}{,}0{,}0{,}0{,}0{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}</F>
{,}1{,}官网：{,}1{,}</F>
{,}5{,}10{,}12{,}宋体{,}#333333{,}{,}0{,}0{,}0{,}0{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
0[,][,][,][,][,][,][,][,]150[,]68[,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}</F>
0{,}12{,}600{,}2{,}60{,}10{,}800{,}{,}{,}{,}</F>
0{,}{,}5{,}#FF0000{,}</F>
<table width="950" height="150" border="0" cellpadding="0" cellspacing="0" background="{*TABLE_GIF*}"><tr><td valign="top"><!--{*GIF_0*}--></td></tr></table></F>
{/HTML_Sign_Set}
{*HTML_ShopHomeURL_Set}
0{,}15{,}155{,}</F>
http://shop0.marketplace.example/{,}</F>
{/HTML_ShopHomeURL_Set}
{*HTML_CreditURL_Set}
0{,}105{,}155{,}</F>
http://rate.marketplace.example/0.htm{,}</F>
{/HTML_CreditURL_Set}
{*HTML_Favorites_Set}
0{,}195{,}155{,}</F>
http://favorite.marketplace.example/0{,}</F>
{/HTML_Favorites_Set}
{*HTML_IntroduceURL_Set}
0{,}0{,}0{,}</F>
http://shop0.marketplace.example/intro.htm{,}</F>
{/HTML_IntroduceURL_Set}
{*Custom_W950_Area_Set}
{**Custom_W950_0}0{,}875{,}190{,}</F>{//Custom_W950_0}
{**Custom_W950_1}0{,}875{,}230{,}</F>{//Custom_W950_1}
{/Custom_W950_Area_Set}
{*Custom_Left_Area_Set}
{**Custom_Left_0}0{,}125{,}265{,}</F>{//Custom_Left_0}
{**Custom_Left_1}0{,}125{,}505{,}</F>{//Custom_Left_1}
{/Custom_Left_Area_Set}
{*Custom_Right_Area_Set}
{**Custom_Right_0}0{,}875{,}265{,}</F>{//Custom_Right_0}
{**Custom_Right_1}0{,}875{,}765{,}</F>{//Custom_Right_1}
{/Custom_Right_Area_Set}
{*Custom_WP_Area_Set}
{**Custom_WP_0}0{,}805{,}190{,}</F>{//Custom_WP_0}
{**Custom_WP_1}0{,}805{,}265{,}</F>{//Custom_WP_1}
{/Custom_WP_Area_Set}
{*HTML_LB_Pic}
{**LB_Pic_0}
750{,}250{,}265{,}</F>
750{,}250{,}</F>
http://img.kestrune.example/mb/1001/lb1.jpg{,}http://img.kestrune.example/mb/1001/lb2.jpg{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
http://shop0.marketplace.example/a.htm{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
第一张{,}第二张{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{//LB_Pic_0}
{**LB_Pic_1}
750{,}250{,}515{,}</F>
750{,}250{,}</F>
{,}{,}{,}http://img.kestrune.example/mb/1001/lb3.jpg{,}{,}{,}{,}{,}{,}{,}</F>
{,}{,}{,}http://shop0.marketplace.example/c.htm{,}{,}{,}{,}{,}{,}{,}</F>
{,}{,}{,}第三张{,}{,}{,}{,}{,}{,}{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{//LB_Pic_1}
{/HTML_LB_Pic}
{*HTML_IM_Set}
{**IM_0}
0{,}125{,}395{,}</F>
1{,}ww{,}客服小美{,}</F>
<a href="http://www.marketplace.example/webww/ww.php?touid=demo" target="_blank"><img src="http://status.messenger.example/online.aw?v=2&uid=demo&s=1" alt="联系我" width="77" height="19" border="0" align="absmiddle"></a></F>
联系我们{,}12px{,}宋体{,}#000000{,}{,}</F>
{,}</F>
{//IM_0}
{**IM_1}
0{,}125{,}455{,}</F>
0{,}ww{,}客服小丽{,}</F>
</F>
营业时间 9:00-22:00{,}12px{,}宋体{,}#1F4E79{,}http://shop0.marketplace.example/contact.htm{,}</F>
{,}</F>
{//IM_1}
{/HTML_IM_Set}
{*HTML_Text_Set}
{**Text_0}
0{,}155{,}675{,}</F>
文字链接</F>
新品上架{,}http://shop0.marketplace.example/new.htm{,}</F>
{,}</F>
{,}</F>
{//Text_0}
{**Text_1}
0{,}155{,}725{,}</F>
文字说明</F>
本店&nbsp;所有商品<br />均为正品{,}{,}</F>
{,}</F>
{,}</F>
{//Text_1}
{/HTML_Text_Set}
{*HTML_ScrollPic_Set}
{**ScrollPic_0}
0{,}880{,}865{,}120{,}120{,}740{,}120{,}</F>
http://img.kestrune.example/mb/1001/s0.jpg{,}http://img.kestrune.example/mb/1001/s1.jpg{,}http://img.kestrune.example/mb/1001/s2.jpg{,}{,}{,}{,}{,}{,}{,}{,}</F>
http://shop0.marketplace.example/s0.htm{,}http://shop0.marketplace.example/s1.htm{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
滚动 0{,}滚动 1{,}滚动 2{,}{,}{,}{,}{,}{,}{,}{,}</F>
{//ScrollPic_0}
{**ScrollPic_1}
0{,}880{,}995{,}100{,}100{,}740{,}100{,}</F>
http://img.kestrune.example/mb/1001/t0.jpg{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{//ScrollPic_1}
{/HTML_ScrollPic_Set}
{*HTML_Goods_Set}
{**Goods_0}
0{,}375{,}1105{,}160{,}160{,}</F>
紫砂茶壶{,}168.00{,}</F>
http://img.kestrune.example/mb/1001/d0.jpg{,}</F>
http://shop0.marketplace.example/d0.htm{,}</F>
{,}</F>
<div class="goods"><a href="<!--Sell_URL-->" target="_blank"><img src="<!--Picture-->" width="160" height="160" border="0"></a><p><!--Name--></p><b>￥<!--Price--></b></div>{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{//Goods_0}
{**Goods_1}
0{,}625{,}1105{,}160{,}160{,}</F>
青瓷茶杯{,}49.50{,}</F>
http://img.kestrune.example/mb/1001/d1.jpg{,}</F>
http://shop0.marketplace.example/d1.htm{,}</F>
{,}</F>
<div class="goods"><a href="<!--Sell_URL-->" target="_blank"><img src="<!--Picture-->" width="160" height="160" border="0"></a><p><!--Name--></p><b>￥<!--Price--></b></div>{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{//Goods_1}
{**Goods_2}
0{,}875{,}1105{,}160{,}160{,}</F>
竹木茶盘{,}120.00{,}</F>
http://img.kestrune.example/mb/1001/d2.jpg{,}</F>
http://shop0.marketplace.example/d2.htm{,}</F>
{,}</F>
<div class="goods"><a href="<!--Sell_URL-->" target="_blank"><img src="<!--Picture-->" width="160" height="160" border="0"></a><p><!--Name--></p><b>￥<!--Price--></b></div>{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{//Goods_2}
{/HTML_Goods_Set}
